// The operands each ordinary command compiles to. The parameter text is the rest of the line
// after the command name, without blanks and tabs, upper-cased; "raw" is the same text as
// written, blanks included.
#include <string>

#include "script/compiler.h"
#include "script/opcodes.h"
#include "script/param_helpers.h"
#include "script/script_text.h"

namespace tova {

using namespace sjis;

namespace {

bool StartsWithDigit(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

// A decimal number, optionally negative, and nothing else.
bool IsDecimal(std::string_view text) {
  if (StartsWith(text, "-")) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

void ScriptCompiler::CompileOperands(Command command, std::string_view raw, const std::string& compact,
                                     const std::string& param) {
  auto field = [&](int n) { return FieldText(param, n); };
  auto num = [&](int n) { return FieldNumber(param, n); };
  auto packed = [&](int n) { return field(n).empty() ? 1 : PackNumber(num(n)); };
  auto ref = [&](int n) { return ParseVariableRef(field(n)); };
  auto slot = [&](int n) { return num(n) < 0 ? 255 : num(n); };  // 255: all
  using C = Command;

  switch (command) {
    // Flow and structure.
    case C::kJmp:
    case C::kChain:
      Byte(kOpJmp);
      Byte(command == C::kChain ? 1 : 0);
      Word(AddString(param));
      break;
    case C::kCall:
      Byte(kOpCall);
      Word(AddString(param));
      break;
    case C::kGo:
      Byte(kOpGo);
      Word(AddString(param));
      break;
    case C::kIf:
      CompileIf(raw, param);
      break;
    case C::kElse:
      Byte(kOpElse);
      blockType_[depth_] = kBlockIf;
      break;
    case C::kEnd:
    case C::kReturn:
      Byte(kOpEnd);
      break;
    case C::kStop:
      Byte(kOpStop);
      break;
    case C::kLoop:
      Byte(kOpLoop);
      if (param.empty()) {
        for (uint8_t b : {0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}) Byte(b);  // always true
      } else {
        Expression(param);
      }
      blockType_[depth_] = kBlockLoop;
      loopRecord_[depth_] = recordStart_;
      break;
    case C::kBreak:
      Byte(kOpBreak);
      break;
    case C::kCjmp:  // found as a block command before the table is searched
      break;

    // Story, text and window.
    case C::kClick:
      Byte(kOpClick);
      break;
    case C::kCls:
      Byte(kOpCls);
      break;
    case C::kWinOpen:
      Byte(kOpWinOpen);
      Word(num(0));
      break;
    case C::kWinClose:
      Byte(kOpWinClose);
      Word(num(0));
      break;
    case C::kTwSet:
      Byte(kOpTwSet);
      Byte(ParseNumber(param));
      break;
    case C::kTwMode:
      Byte(kOpTwMode);
      Byte(num(0));
      break;
    case C::kChgTw:
      Byte(kOpChgTw);
      Word(FindOrAppend(field(0)));
      for (int i = 1; i <= 10; ++i) Word(num(i));
      break;
    case C::kFace:
      Byte(kOpFace);
      Byte(StartsWithDigit(field(1)) ? num(1) : 1);
      Word(field(0).empty() ? kNoText : FindOrAppend(field(0)));
      break;
    case C::kSetName:
      Byte(kOpSetName);
      Word(AppendString(field(0)));
      Byte(num(1));
      break;
    case C::kSaveThmb:
      Byte(kOpSaveThmb);
      Word(AddString(field(0)));
      break;
    case C::kTitle:
      Byte(kOpTitle);
      Word(AddString(param));
      break;
    case C::kWeb:
      Byte(kOpWeb);
      Word(compact.empty() ? kNoText : FindOrAppend(compact));
      break;

    // Scene.
    case C::kBg:
    case C::kGra:
    case C::kBgKeep:
      if (field(0).empty()) {
        Report("パラメータ不正");
        Byte(kOpNop);  // a record without a code would make the reader take the next byte
        break;
      }
      Byte(command == C::kBgKeep ? kOpBgKeep : kOpBg);
      Byte(packed(1));
      Word(AddString(field(0)));
      break;
    case C::kSpr: {
      int transition = 1;
      std::vector<std::string> names;
      int fields = std::min(FieldCount(param), 5);
      for (int i = 0; i < fields; ++i) {
        if (StartsWithDigit(field(i))) {
          transition = num(i);
        } else {
          names.push_back(field(i));
        }
      }
      Byte(kOpSpr);
      Byte(PackNumber(transition));
      Byte(static_cast<int32_t>(names.size()));
      for (const std::string& name : names) Word(AddString(name));
      break;
    }
    case C::kClrs:
    case C::kClrb:
      Byte(kOpClrs);
      Byte(packed(0));
      break;
    case C::kChar:
      Byte(kOpChar);
      Byte(num(0));
      Word(AddString(field(1)));
      Word(num(2));
      Word(num(3));
      break;
    case C::kDelChar:
      Byte(kOpDelChar);
      Byte(slot(0));
      break;
    case C::kPosSpr:
      Byte(kOpPosSpr);
      Byte(num(0));
      for (int i = 1; i <= 3; ++i) Word(num(i));
      break;
    case C::kInSpr:
    case C::kOutSpr:
    case C::kMovSpr:
      Byte(command == C::kInSpr ? kOpInSpr : command == C::kOutSpr ? kOpOutSpr : kOpMovSpr);
      Byte(num(0));
      for (int i = 1; i <= 3; ++i) Word(num(i));
      break;
    case C::kTransSpr:
      Byte(kOpTransSpr);
      Byte(num(0));
      Byte(num(1));
      break;
    case C::kZoomSpr:
      Byte(kOpZoomSpr);
      Byte(num(0));
      Word(num(1));
      Word(num(2));
      break;
    case C::kBring: {
      int mode = 1;
      std::vector<int32_t> values;
      int fields = std::min(FieldCount(param), 4);
      for (int i = 0; i < fields; ++i) {
        if (field(i) == "FAST") {
          mode = 0;
        } else if (field(i) == "SLOW") {
          mode = 2;
        } else {
          values.push_back(num(i));
        }
      }
      Byte(kOpBring);
      Byte(mode);
      Byte(static_cast<int32_t>(values.size()));
      for (int32_t value : values) Byte(value);
      break;
    }
    case C::kOvr:
      Byte(kOpOvr);
      Byte(packed(1));
      Word(AddString(field(0)));
      break;
    case C::kObjSet:
      Byte(kOpObjSet);
      Byte(num(0));
      Word(AddString(field(1)));
      Word(num(2));
      Word(num(3));
      Byte(num(4));
      break;
    case C::kObjDel:
      Byte(kOpObjDel);
      Byte(slot(0));
      break;
    case C::kObjIn:
    case C::kObjOut:
    case C::kObjMov:
      Byte(kOpObjAnim);
      Byte(command == C::kObjIn ? 0 : command == C::kObjOut ? 1 : 2);
      Byte(num(0));
      for (int i = 1; i <= 4; ++i) Word(num(i));
      break;
    case C::kObj: {
      int count = 3;
      while (count < 6 && !field(count).empty()) ++count;
      Byte(kOpObj);
      Byte(count);
      for (int i = 0; i < count; ++i) Word(ref(i));
      break;
    }
    case C::kBgZoom:
      Byte(kOpBgZoom);
      for (int i = 0; i <= 3; ++i) Word(num(i));
      break;
    case C::kScroll: {
      Byte(kOpScroll);
      Word(FindOrAppend(field(0)));
      Byte(num(1));
      std::string speed = field(2);
      if (!speed.empty() && !IsDecimal(speed)) Report("パラメータ不正", speed);
      Byte(IsDecimal(speed) ? ParseNumber(speed) : 1);
      break;
    }
    case C::kUpdate:
      Byte(kOpUpdate);
      Byte(PackNumber(num(0)));
      break;
    case C::kMask:
      Byte(kOpMask);
      Word(AddString(param));
      break;
    case C::kMakeMask:
      Byte(kOpMakeMask);
      Byte(ParseNumber(param));
      break;
    case C::kMfade:
      Byte(kOpMfade);
      Word(num(0));
      Word(AddString(field(1)));
      break;
    case C::kShake:
      Byte(kOpShake);
      Byte(num(0));
      Word(num(1));
      Word(num(2));
      break;
    case C::kAnim:
      Byte(kOpAnim);
      Word(AddString(param));
      break;
    case C::kMemClr:
      Byte(kOpMemClr);
      break;
    case C::kVsync:
      Byte(kOpVsync);
      break;
    case C::kGame:
      Byte(kOpGame);
      break;

    // Sound.
    case C::kCv:
      Byte(kOpCv);
      Word(AddString(param));
      break;
    case C::kSe:
      Byte(kOpSe);
      Word(AddString(field(0)));
      break;
    case C::kSeLoop:
      Byte(kOpSeLoop);
      Word(AddString(field(0)));
      Byte(num(1));
      break;
    case C::kSeOff:
      Byte(kOpSeOff);
      Byte(num(0));
      break;
    case C::kMusic:
      Byte(kOpMusic);
      Word(num(0));
      break;
    case C::kMulti:
      Byte(kOpMulti);
      Word(AddString(field(0)));
      break;
    case C::kLpSeFi:
      Byte(kOpLpSeFi);
      Word(AddString(field(0)));
      Word(num(1));
      Byte(num(2));
      break;
    case C::kLpSeFo:
      Byte(kOpLpSeFo);
      Word(num(0));
      Byte(num(1));
      break;
    case C::kLpSeXf:
      Byte(kOpLpSeXf);
      Word(AddString(field(0)));
      Word(num(1));
      break;
    case C::kUntil:
      Byte(kOpUntil);
      Byte(param == "CV" ? 1 : param == "SE" ? 2 : 0);
      break;
    case C::kSleep:
      Byte(kOpSleep);
      Word(num(0));
      break;

    // System and game.
    case C::kGameInit:
      Byte(kOpGameInit);
      break;
    case C::kGameClr:
      Byte(kOpGameClr);
      break;
    case C::kExitGame:
      Byte(kOpExitGame);
      break;
    case C::kLoad:
      Byte(kOpLoad);
      Byte(num(0));
      break;
    case C::kSaveCtrl:
      Byte(kOpSaveCtrl);
      Byte(num(0));
      break;
    case C::kConfig:
      Byte(kOpConfig);
      break;
    case C::kViewer:
      Byte(kOpViewer);
      Byte(num(0));
      break;
    case C::kGraEntry:
      Byte(kOpGraEntry);
      Word(AddString(param));
      break;
    case C::kMap:
      Byte(kOpMap);
      Word(AddString(param));
      break;
    case C::kDict:
      Byte(kOpDict);
      Word(num(0));
      break;
    case C::kRollMode: {
      Byte(kOpRollMode);
      Byte(num(0));
      Word(num(1));
      Word(num(2));
      int speed = num(2) & 0xFF;
      Byte(speed == 0 ? 40 : speed);
      break;
    }
    case C::kMaintenance:
      Byte(kOpMaintenance);
      Byte(ParseNumber(param));
      break;
    case C::kDbgMode:
      Byte(kOpDbgMode);
      Byte(num(0));
      break;
    case C::kWatch:
      Byte(kOpWatch);
      if (param == "ON") {
        Byte(255);
      } else if (param == "OFF") {
        Byte(254);
      } else {
        Byte(num(0));
        Word(ref(1));
      }
      break;
    case C::kXfade:
      Byte(kOpXfade);
      break;
    case C::kSpecial:
      Byte(kOpSpecial);
      Byte(num(0));
      break;
  }
}

}  // namespace tova
