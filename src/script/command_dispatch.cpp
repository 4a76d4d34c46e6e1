// The table from operation code to handler. Commands whose Parts are not part of the engine yet
// have placeholders that skip the record: they end the frame's slice where the command would.
#include <array>

#include "scene/effect_commands.h"
#include "audio/sound_commands.h"
#include "scene/scene_commands.h"
#include "script/handlers.h"
#include "script/opcodes.h"
#include "text/text_commands.h"

namespace tova {

namespace {

using namespace interp;

// Not built yet: skip, finishing as the command does.
StepEnd NotBuilt(Engine&, Record&) { return StepEnd::kContinue; }
StepEnd NotBuiltStop(Engine&, Record&) { return StepEnd::kStop; }

using Table = std::array<CommandHandler, 256>;

constexpr Table MakeTable() {
  Table t{};
  t.fill(HandleNop);  // codes nothing writes do nothing
  t[kOpText] = HandleText;
  t[kOpKept] = HandleKept;
  t[kOpBlank] = HandleBlank;
  t[kOpPageWait] = HandlePageWait;
  t[kOpLineWait] = HandleLineWait;
  t[kOpAssign] = HandleAssign;
  t[kOpBlockOpen] = HandleBlockOpen;
  t[kOpBlockClose] = HandleBlockClose;
  t[kOpCase] = HandleCase;
  t[kOpPlayerName] = HandleSpeaker;
  t[kOpSpeaker] = HandleSpeaker;
  t[kOpJmp] = HandleJmp;
  t[kOpCall] = HandleCall;
  t[kOpGo] = HandleGo;
  t[kOpIf] = HandleIf;
  t[kOpElse] = HandleElse;
  t[kOpEnd] = HandleEnd;
  t[kOpStop] = HandleStop;
  t[kOpLoop] = HandleIf;
  t[kOpBreak] = HandleBreak;
  t[kOpSelect] = HandleBlockCommand;
  t[kOpClickMap] = HandleBlockCommand;
  t[kOpSwitch] = HandleBlockCommand;
  t[kOpCjmp] = HandleBlockCommand;

  t[kOpUntil] = HandleUntil;
  t[kOpSleep] = HandleSleep;
  t[kOpClick] = HandleClick;
  t[kOpCls] = HandleCls;
  t[kOpGameInit] = HandleGameInit;
  t[kOpTwSet] = HandleTwSet;
  t[kOpVsync] = HandleVsync;
  t[kOpGame] = HandleGame;
  t[kOpDict] = HandleDict;
  t[kOpSaveThmb] = HandleSaveThmb;
  t[kOpMemClr] = HandleMemClr;
  t[kOpXfade] = HandleNoEffect;
  t[kOpDbgMode] = HandleNoEffect;
  t[kOpWatch] = HandleNoEffect;
  t[kOpSpecial] = HandleNoEffect;
  t[kOpMaintenance] = HandleNoEffectStop;
  t[kOpTitle] = HandleTitle;
  t[kOpSaveCtrl] = HandleSaveCtrl;
  t[kOpGameClr] = HandleGameClr;

  // Transitions, masks, effects and movies (scene/effect_commands.cpp).
  t[kOpUpdate] = HandleUpdate;
  t[kOpMask] = HandleMask;
  t[kOpMakeMask] = HandleMakeMask;
  t[kOpMfade] = HandleMfade;
  t[kOpShake] = HandleShake;
  t[kOpScroll] = HandleScroll;
  t[kOpAnim] = HandleAnim;
  // Scene layers (scene/scene_commands.cpp).
  t[kOpBg] = HandleBg;
  t[kOpBgKeep] = HandleBgKeep;
  t[kOpSpr] = HandleSpr;
  t[kOpClrs] = HandleClrs;
  t[kOpChar] = HandleChar;
  t[kOpDelChar] = HandleDelChar;
  t[kOpPosSpr] = HandlePosSpr;
  t[kOpInSpr] = HandleSlideSpr;
  t[kOpOutSpr] = HandleSlideSpr;
  t[kOpMovSpr] = HandleSlideSpr;
  t[kOpTransSpr] = HandleTransSpr;
  t[kOpZoomSpr] = HandleZoomSpr;
  t[kOpBring] = HandleBring;
  t[kOpOvr] = HandleOvr;
  t[kOpObjSet] = HandleObjSet;
  t[kOpObjDel] = HandleObjDel;
  t[kOpObjAnim] = HandleObjAnim;
  t[kOpObj] = HandleObj;
  t[kOpBgZoom] = HandleBgZoom;
  // Sound (audio/sound_commands.cpp).
  t[kOpCv] = HandleCv;
  t[kOpSe] = HandleSe;
  t[kOpSeLoop] = HandleSeLoop;
  t[kOpSeOff] = HandleSeOff;
  t[kOpMusic] = HandleMusic;
  t[kOpMulti] = HandleMulti;
  t[kOpLpSeFi] = HandleLpSeFi;
  t[kOpLpSeFo] = HandleLpSeFo;
  t[kOpLpSeXf] = HandleLpSeXf;
  // Message window.
  t[kOpWinOpen] = HandleWinOpen;
  t[kOpWinClose] = HandleWinClose;
  t[kOpTwMode] = HandleTwMode;
  t[kOpChgTw] = HandleChgTw;
  t[kOpFace] = HandleFace;
  // Name entry and the web address (not built yet).
  for (uint8_t code : {kOpSetName, kOpWeb}) t[code] = NotBuiltStop;
  // System screens, saves, viewer, map, staff roll (not built yet).
  for (uint8_t code : {kOpGraEntry, kOpRollMode}) t[code] = NotBuilt;
  t[kOpExitGame] = HandleExitGame;
  t[kOpLoad] = HandleLoad;
  for (uint8_t code : {kOpConfig, kOpViewer, kOpMap}) t[code] = NotBuiltStop;
  return t;
}

constexpr Table kHandlers = MakeTable();

}  // namespace

CommandHandler HandlerFor(uint8_t code) { return kHandlers[code]; }

}  // namespace tova
