#include "script/command_table.h"

#include "script/opcodes.h"

namespace tova {

namespace {

using C = Command;

// Order matters: "GAMEINIT" and "GAMECLR" before "GAME", "CHAIN " before "CHAR", "OBJ_SET " and
// its kin before "OBJ ".
constexpr CommandName kCommandTable[] = {
    {"BG ", C::kBg}, {"GRA ", C::kGra}, {"BGKEEP ", C::kBgKeep}, {"SPR", C::kSpr},
    {"CLRS", C::kClrs}, {"CLRB", C::kClrb}, {"CV ", C::kCv}, {"SE ", C::kSe},
    {"SELOOP", C::kSeLoop}, {"SEOFF", C::kSeOff}, {"XFADE ", C::kXfade}, {"MUSIC ", C::kMusic},
    {"JMP ", C::kJmp}, {"CHAIN ", C::kChain}, {"CALL ", C::kCall}, {"GO ", C::kGo},
    {"IF ", C::kIf}, {"ELSE", C::kElse}, {"END", C::kEnd}, {"RETURN", C::kReturn},
    {"STOP", C::kStop}, {"SHAKE ", C::kShake}, {"WIN_OPEN", C::kWinOpen},
    {"WIN_CLOSE", C::kWinClose}, {"SLEEP ", C::kSleep}, {"UNTIL", C::kUntil},
    {"GAMEINIT", C::kGameInit}, {"LOOP", C::kLoop}, {"BRING ", C::kBring}, {"TITLE ", C::kTitle},
    {"SAVECTRL ", C::kSaveCtrl}, {"MASK", C::kMask}, {"MAP", C::kMap}, {"DBG_MODE", C::kDbgMode},
    {"GAMECLR", C::kGameClr}, {"EXITGAME", C::kExitGame}, {"LOAD", C::kLoad}, {"CJMP", C::kCjmp},
    {"SETNAME", C::kSetName}, {"CONFIG", C::kConfig}, {"VIEWER ", C::kViewer}, {"OVR ", C::kOvr},
    {"WATCH ", C::kWatch}, {"OBJ_SET ", C::kObjSet}, {"OBJ_DEL ", C::kObjDel},
    {"OBJ_IN ", C::kObjIn}, {"OBJ_OUT ", C::kObjOut}, {"OBJ_MOV ", C::kObjMov},
    {"ANIM ", C::kAnim}, {"MAINTENANCE", C::kMaintenance}, {"BREAK", C::kBreak},
    {"MAKE_MASK ", C::kMakeMask}, {"TW_SET", C::kTwSet}, {"WEB ", C::kWeb}, {"FACE", C::kFace},
    {"VSYNC", C::kVsync}, {"OBJ ", C::kObj}, {"SPECIAL", C::kSpecial}, {"SCROLL ", C::kScroll},
    {"ROLLMODE ", C::kRollMode}, {"GRA_ENTRY ", C::kGraEntry}, {"GAME", C::kGame},
    {"UPDATE", C::kUpdate}, {"IN_SPR ", C::kInSpr}, {"OUT_SPR ", C::kOutSpr},
    {"MOV_SPR", C::kMovSpr}, {"CLICK", C::kClick}, {"CLS", C::kCls}, {"POS_SPR ", C::kPosSpr},
    {"MFADE", C::kMfade}, {"CHAR", C::kChar}, {"DEL_CHAR", C::kDelChar}, {"MEMCLR", C::kMemClr},
    {"MULTI ", C::kMulti}, {"CHG_TW ", C::kChgTw}, {"TW_MODE", C::kTwMode},
    {"TRANS_SPR", C::kTransSpr}, {"ZOOM_SPR", C::kZoomSpr}, {"DICT", C::kDict},
    {"SAVE_THMB", C::kSaveThmb}, {"LPSEFO", C::kLpSeFo}, {"BGZOOM", C::kBgZoom},
    {"LPSEFI", C::kLpSeFi}, {"LPSEXF", C::kLpSeXf},
};

}  // namespace

const CommandName* MatchCommand(std::string_view upperText) {
  for (const CommandName& entry : kCommandTable) {
    if (upperText.substr(0, entry.name.size()) == entry.name) return &entry;
  }
  return nullptr;
}

const char* OpcodeName(uint8_t code) {
  switch (code) {
    case kOpNop: return "NOP";
    case kOpText: return "TEXT";
    case kOpKept: return "KEPT";
    case kOpBlank: return "BLANK";
    case kOpPageWait: return "PAGEWAIT";
    case kOpLineWait: return "LINEWAIT";
    case kOpAssign: return "ASSIGN";
    case kOpLabel: return "LABEL";
    case kOpBlockOpen: return "{";
    case kOpBlockClose: return "}";
    case kOpCase: return "CASE";
    case kOpPlayerName: return "NAME";
    case kOpSpeaker: return "SPEAKER";
    case kOpUnknown: return "UNKNOWN";
    case kOpBg: return "BG";
    case kOpBgKeep: return "BGKEEP";
    case kOpSpr: return "SPR";
    case kOpClrs: return "CLRS";
    case kOpCv: return "CV";
    case kOpSe: return "SE";
    case kOpSeLoop: return "SELOOP";
    case kOpSeOff: return "SEOFF";
    case kOpXfade: return "XFADE";
    case kOpMusic: return "MUSIC";
    case kOpJmp: return "JMP";
    case kOpCall: return "CALL";
    case kOpGo: return "GO";
    case kOpIf: return "IF";
    case kOpElse: return "ELSE";
    case kOpEnd: return "END";
    case kOpStop: return "STOP";
    case kOpSelect: return "SELECT";
    case kOpClickMap: return "CLICKMAP";
    case kOpShake: return "SHAKE";
    case kOpWinOpen: return "WIN_OPEN";
    case kOpWinClose: return "WIN_CLOSE";
    case kOpSleep: return "SLEEP";
    case kOpUntil: return "UNTIL";
    case kOpGameInit: return "GAMEINIT";
    case kOpLoop: return "LOOP";
    case kOpSwitch: return "SWITCH";
    case kOpBring: return "BRING";
    case kOpTitle: return "TITLE";
    case kOpSaveCtrl: return "SAVECTRL";
    case kOpMask: return "MASK";
    case kOpMap: return "MAP";
    case kOpDbgMode: return "DBG_MODE";
    case kOpGameClr: return "GAMECLR";
    case kOpExitGame: return "EXITGAME";
    case kOpLoad: return "LOAD";
    case kOpCjmp: return "CJMP";
    case kOpSetName: return "SETNAME";
    case kOpConfig: return "CONFIG";
    case kOpViewer: return "VIEWER";
    case kOpOvr: return "OVR";
    case kOpWatch: return "WATCH";
    case kOpObjSet: return "OBJ_SET";
    case kOpObjDel: return "OBJ_DEL";
    case kOpObjAnim: return "OBJ_ANIM";
    case kOpAnim: return "ANIM";
    case kOpMaintenance: return "MAINTENANCE";
    case kOpBreak: return "BREAK";
    case kOpMakeMask: return "MAKE_MASK";
    case kOpTwSet: return "TW_SET";
    case kOpWeb: return "WEB";
    case kOpFace: return "FACE";
    case kOpVsync: return "VSYNC";
    case kOpObj: return "OBJ";
    case kOpSpecial: return "SPECIAL";
    case kOpScroll: return "SCROLL";
    case kOpRollMode: return "ROLLMODE";
    case kOpGraEntry: return "GRA_ENTRY";
    case kOpGame: return "GAME";
    case kOpUpdate: return "UPDATE";
    case kOpInSpr: return "IN_SPR";
    case kOpOutSpr: return "OUT_SPR";
    case kOpMovSpr: return "MOV_SPR";
    case kOpClick: return "CLICK";
    case kOpCls: return "CLS";
    case kOpPosSpr: return "POS_SPR";
    case kOpMfade: return "MFADE";
    case kOpChar: return "CHAR";
    case kOpDelChar: return "DEL_CHAR";
    case kOpMemClr: return "MEMCLR";
    case kOpMulti: return "MULTI";
    case kOpChgTw: return "CHG_TW";
    case kOpTwMode: return "TW_MODE";
    case kOpTransSpr: return "TRANS_SPR";
    case kOpZoomSpr: return "ZOOM_SPR";
    case kOpDict: return "DICT";
    case kOpSaveThmb: return "SAVE_THMB";
    case kOpLpSeFo: return "LPSEFO";
    case kOpBgZoom: return "BGZOOM";
    case kOpLpSeFi: return "LPSEFI";
    case kOpLpSeXf: return "LPSEXF";
    default: return "?";
  }
}

}  // namespace tova
