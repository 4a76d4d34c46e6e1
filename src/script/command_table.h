// The command names a "@" or "*" line may start with. A line runs the first name, in table order,
// that its upper-cased text begins with; the trailing blank some names carry is part of the name.
#pragma once
#include <string_view>

namespace tova {

enum class Command {
  kBg, kGra, kBgKeep, kSpr, kClrs, kClrb, kCv, kSe, kSeLoop, kSeOff, kXfade, kMusic, kJmp, kChain,
  kCall, kGo, kIf, kElse, kEnd, kReturn, kStop, kShake, kWinOpen, kWinClose, kSleep, kUntil,
  kGameInit, kLoop, kBring, kTitle, kSaveCtrl, kMask, kMap, kDbgMode, kGameClr, kExitGame, kLoad,
  kCjmp, kSetName, kConfig, kViewer, kOvr, kWatch, kObjSet, kObjDel, kObjIn, kObjOut, kObjMov,
  kAnim, kMaintenance, kBreak, kMakeMask, kTwSet, kWeb, kFace, kVsync, kObj, kSpecial, kScroll,
  kRollMode, kGraEntry, kGame, kUpdate, kInSpr, kOutSpr, kMovSpr, kClick, kCls, kPosSpr, kMfade,
  kChar, kDelChar, kMemClr, kMulti, kChgTw, kTwMode, kTransSpr, kZoomSpr, kDict, kSaveThmb,
  kLpSeFo, kBgZoom, kLpSeFi, kLpSeXf,
};

struct CommandName {
  std::string_view name;
  Command command;
};

// The first entry whose name the (upper-cased) text begins with; nullptr when none.
const CommandName* MatchCommand(std::string_view upperText);

}  // namespace tova
