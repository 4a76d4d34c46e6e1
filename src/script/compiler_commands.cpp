// The operands each command compiles to. Most commands compile from their layout in
// commands.def; the rest have a rule of their own here. The parameter text is the rest of the
// line after the command name, without blanks and tabs, upper-cased; "raw" is the same text as
// written, blanks included.
#include <string>

#include "script/compiler.h"
#include "script/opcodes.h"
#include "script/operand_layout.h"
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

#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) \
  static_assert(std::string_view(#Rule) != "Plain" || IsPlainLayout(layout), "bad layout for " name);
#define TOVA_ALIAS(Id, name, Owner, layout, Rule) \
  static_assert(std::string_view(#Rule) != "Plain" || IsPlainLayout(layout), "bad layout for " name);
#include "script/commands.def"

}  // namespace

void ScriptCompiler::CompileOperands(const CommandName& entry, const CommandText& text) {
  using Rule = void (ScriptCompiler::*)(const CommandName&, const CommandText&);
  static constexpr Rule kRules[] = {
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) &ScriptCompiler::Compile##Rule,
#define TOVA_ALIAS(Id, name, Owner, layout, Rule) &ScriptCompiler::Compile##Rule,
#include "script/commands.def"
  };
  (this->*kRules[static_cast<size_t>(entry.command)])(entry, text);
}

// --- From the layout -----------------------------------------------------------------------

void ScriptCompiler::CompilePlain(const CommandName& entry, const CommandText& text) {
  auto field = [&](int n) { return FieldText(text.param, n); };
  auto num = [&](int n) { return FieldNumber(text.param, n); };
  Byte(entry.code);
  std::string_view layout = entry.layout;
  OperandItem item;
  while (NextOperand(layout, item)) {
    const int n = item.number;
    switch (item.kind) {
      case 'b': Byte(n < 0 ? ParseNumber(text.param) : num(n)); break;
      case 'h': Word(num(n)); break;
      case 'p': Byte(field(n).empty() ? 1 : PackNumber(num(n))); break;
      case 'P': Byte(PackNumber(num(n))); break;
      case 'a': Byte(num(n) < 0 ? 255 : num(n)); break;  // 255: all
      case 'k': Byte(n); break;
      case 's': Word(AddString(n < 0 ? std::string(text.param) : field(n))); break;
      case 't': Word(AppendString(field(n))); break;
    }
  }
}

// BG, GRA, BGKEEP: the picture name is required.
void ScriptCompiler::CompilePicture(const CommandName& entry, const CommandText& text) {
  if (FieldText(text.param, 0).empty()) {
    Report("パラメータ不正");
    Byte(kOpNop);  // a record without a code would make the reader take the next byte
    return;
  }
  CompilePlain(entry, text);
}

// Written by the block command's own compile; nothing to add here.
void ScriptCompiler::CompileNothing(const CommandName&, const CommandText&) {}

// --- Flow ----------------------------------------------------------------------------------

// IF: its condition; the statement it governs follows in a record of its own: the command after
// an "@" (the command line goes on with it, see CompileCommandLine), else the assignment after
// a "!". The parameter text holds only the IF's own part, up to the "@".
void ScriptCompiler::CompileIf(const CommandName&, const CommandText& text) {
  Byte(kOpIf);
  Expression(text.param);
  blockType_[depth_] = kBlockIf;
  const size_t at = FindText(text.raw, "@");
  if (at != std::string_view::npos) {
    chainAt_ = at;
    return;
  }
  const size_t bang = FindText(text.param, "!");
  if (bang == std::string_view::npos) return;
  CloseRecord(true);
  if (lineRefused_) return;
  OpenRecord();
  Byte(kOpAssign);
  Expression(text.param.substr(bang + 1));
}

void ScriptCompiler::CompileElse(const CommandName&, const CommandText&) {
  Byte(kOpElse);
  blockType_[depth_] = kBlockIf;
}

void ScriptCompiler::CompileLoop(const CommandName&, const CommandText& text) {
  Byte(kOpLoop);
  if (text.param.empty()) {
    for (uint8_t b : {0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}) Byte(b);  // always true
  } else {
    Expression(text.param);
  }
  blockType_[depth_] = kBlockLoop;
  loopRecord_[depth_] = recordStart_;
}

void ScriptCompiler::CompileUntil(const CommandName&, const CommandText& text) {
  Byte(kOpUntil);
  Byte(text.param == "CV" ? 1 : text.param == "SE" ? 2 : 0);
}

// --- Text and window -----------------------------------------------------------------------

void ScriptCompiler::CompileChgTw(const CommandName&, const CommandText& text) {
  Byte(kOpChgTw);
  Word(FindOrAppend(FieldText(text.param, 0)));
  for (int i = 1; i <= 10; ++i) Word(FieldNumber(text.param, i));
}

void ScriptCompiler::CompileFace(const CommandName&, const CommandText& text) {
  std::string name = FieldText(text.param, 0);
  Byte(kOpFace);
  Byte(StartsWithDigit(FieldText(text.param, 1)) ? FieldNumber(text.param, 1) : 1);
  Word(name.empty() ? kNoText : FindOrAppend(name));
}

// The address keeps its case.
void ScriptCompiler::CompileWeb(const CommandName&, const CommandText& text) {
  Byte(kOpWeb);
  Word(text.compact.empty() ? kNoText : FindOrAppend(text.compact));
}

// --- Scene ---------------------------------------------------------------------------------

// Up to five fields: names, and a transition wherever a field starts with a digit.
void ScriptCompiler::CompileSpr(const CommandName&, const CommandText& text) {
  int transition = 1;
  std::vector<std::string> names;
  int fields = std::min(FieldCount(text.param), 5);
  for (int i = 0; i < fields; ++i) {
    std::string field = FieldText(text.param, i);
    if (StartsWithDigit(field)) {
      transition = FieldNumber(text.param, i);
    } else {
      names.push_back(field);
    }
  }
  Byte(kOpSpr);
  Byte(PackNumber(transition));
  Byte(static_cast<int32_t>(names.size()));
  for (const std::string& name : names) Word(AddString(name));
}

// Up to four fields: FAST or SLOW set the mode, the others are layer numbers.
void ScriptCompiler::CompileBring(const CommandName&, const CommandText& text) {
  int mode = 1;
  std::vector<int32_t> values;
  int fields = std::min(FieldCount(text.param), 4);
  for (int i = 0; i < fields; ++i) {
    std::string field = FieldText(text.param, i);
    if (field == "FAST") {
      mode = 0;
    } else if (field == "SLOW") {
      mode = 2;
    } else {
      values.push_back(FieldNumber(text.param, i));
    }
  }
  Byte(kOpBring);
  Byte(mode);
  Byte(static_cast<int32_t>(values.size()));
  for (int32_t value : values) Byte(value);
}

// Three variable references, and up to three more while the fields go on.
void ScriptCompiler::CompileObj(const CommandName&, const CommandText& text) {
  int count = 3;
  while (count < 6 && !FieldText(text.param, count).empty()) ++count;
  Byte(kOpObj);
  Byte(count);
  for (int i = 0; i < count; ++i) Word(ParseVariableRef(FieldText(text.param, i)));
}

void ScriptCompiler::CompileScroll(const CommandName&, const CommandText& text) {
  Byte(kOpScroll);
  Word(FindOrAppend(FieldText(text.param, 0)));
  Byte(FieldNumber(text.param, 1));
  std::string speed = FieldText(text.param, 2);
  if (!speed.empty() && !IsDecimal(speed)) Report("パラメータ不正", speed);
  Byte(IsDecimal(speed) ? ParseNumber(speed) : 1);
}

// --- System --------------------------------------------------------------------------------

void ScriptCompiler::CompileRollMode(const CommandName&, const CommandText& text) {
  Byte(kOpRollMode);
  Byte(FieldNumber(text.param, 0));
  Word(FieldNumber(text.param, 1));
  Word(FieldNumber(text.param, 2));
  int speed = FieldNumber(text.param, 2) & 0xFF;
  Byte(speed == 0 ? 40 : speed);
}

// ON, OFF, or a slot and a variable reference.
void ScriptCompiler::CompileWatch(const CommandName&, const CommandText& text) {
  Byte(kOpWatch);
  if (text.param == "ON") {
    Byte(255);
  } else if (text.param == "OFF") {
    Byte(254);
  } else {
    Byte(FieldNumber(text.param, 0));
    Word(ParseVariableRef(FieldText(text.param, 1)));
  }
}

}  // namespace tova
