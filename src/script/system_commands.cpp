// Commands whose effect lies in the script's variables and the engine's mode fields.
#include "app/engine.h"
#include "app/load_settings.h"
#include "app/menu_items.h"
#include "app/run_frame.h"
#include "scene/picture_cache.h"
#include "scene/rebuild_graphics.h"
#include "screens/panel.h"
#include "screens/save_data.h"
#include "screens/save_screen.h"
#include "platform/sjis.h"
#include "platform/web_address.h"
#include "script/handlers.h"
#include "script/script_error.h"
#include "script/script_text.h"
#include "script/interpreter.h"
#include "script/script_slots.h"
#include "script/variable_access.h"

namespace tova::interp {

StepEnd HandleUntil(Engine& engine, Record& rec) {
  // Wait for the voice (1), the effect (2) or either (0) to stop; nothing while skipping.
  const uint8_t kind = rec.Byte();
  if (engine.state.skipMode != 0) return StepEnd::kContinue;
  const bool voice = engine.calls.voicePlaying(engine);
  const bool effect = engine.calls.effectPlaying(engine);
  if (kind == 1 && voice) engine.state.waitState = kWaitVoice;
  if (kind == 2 && effect) engine.state.waitState = kWaitEffect;
  if (kind == 0 && (voice || effect)) engine.state.waitState = kWaitVoiceAndEffect;
  return StepEnd::kStop;
}

StepEnd HandleSleep(Engine& engine, Record& rec) {
  const int16_t ms = rec.SWord();
  if (engine.state.skipMode == 0 && GVar(engine, gvar::kFastEffects) == 0) engine.state.timedWaitMs = ms;
  if (engine.state.gameMode == kModeStaffRoll && engine.script.calls.pauseStaffRoll) engine.script.calls.pauseStaffRoll(engine);
  return StepEnd::kStop;
}

StepEnd HandleClick(Engine& engine, Record&) {
  // A line wait that keeps the typed-character count.
  engine.state.waitState = kWaitLine;
  SetAutoCountdown(engine, 20);
  return StepEnd::kStop;
}

StepEnd HandleCls(Engine& engine, Record&) {
  engine.calls.clearPage(engine);
  return StepEnd::kStop;
}

StepEnd HandleGameInit(Engine& engine, Record&) {
  ClearGameVariables(engine.vars);
  if (engine.script.calls.newGameDefaults != nullptr) engine.script.calls.newGameDefaults(engine);
  return StepEnd::kContinue;
}

StepEnd HandleTwSet(Engine& engine, Record& rec) {
  SVar(engine, svar::kWindowShown) = rec.Byte();
  return StepEnd::kContinue;
}

StepEnd HandleVsync(Engine& engine, Record&) {
  engine.state.rerunScript = 0;
  return StepEnd::kStop;
}

StepEnd HandleGame(Engine&, Record&) { return StepEnd::kStop; }

StepEnd HandleSaveThmb(Engine& engine, Record& rec) {
  engine.script.thumbnailName = ScriptText(engine.script.slots[kStorySlot], rec.Word());
  return StepEnd::kContinue;
}

StepEnd HandleMemClr(Engine& engine, Record&) {
  if (engine.script.calls.clearScenePictures != nullptr) engine.script.calls.clearScenePictures(engine);
  return StepEnd::kContinue;
}

StepEnd HandleTitle(Engine& engine, Record& rec) {
  // The chapter title of later saves; a new chapter also starts with an empty picture cache.
  engine.vars.strings[9] = ScriptText(engine.script.slots[kStorySlot], rec.Word());
  FlushPictureCache(engine, false);
  return StepEnd::kContinue;
}

StepEnd HandleSaveCtrl(Engine& engine, Record& rec) {
  // S0 decides which save operations the menus offer.
  SVar(engine, svar::kSaveControl) = rec.Byte();
  UpdateMenuItems(engine, 0);
  return StepEnd::kContinue;
}

StepEnd HandleGameClr(Engine& engine, Record&) {
  // The game has been cleared: the mark goes into the global file at once.
  engine.vars.e[eflag::kGameCleared] = true;
  SaveGame(engine, 0);
  ResetPresentation(engine);
  FlushAndRebuild(engine);
  return StepEnd::kStop;
}

StepEnd HandleExitGame(Engine& engine, Record&) {
  // The global file is written before the player is asked.
  SaveGame(engine, 0);
  OpenOverlay(engine, kOverlayPanel, kPanelExit);
  return StepEnd::kStop;
}

StepEnd HandleConfig(Engine& engine, Record&) {
  OpenSystemScreen(engine, kScreenConfig);
  return StepEnd::kStop;
}

StepEnd HandleSetName(Engine& engine, Record& rec) {
  // Name entry for character name k under the prompt (an empty one asks the default question).
  const std::string prompt = ScriptText(engine.script.slots[kStorySlot], rec.Word());
  const int k = rec.Byte();
  if (k > 3) return StepEnd::kStop;
  if (auto* panel = dynamic_cast<ConfirmPanel*>(Overlay(engine, kOverlayPanel))) panel->AskName(engine, prompt, k);
  return StepEnd::kStop;
}

// "LOAD 255" loads the newest save, quick and automatic saves included: the title screen's
// "continue". No slot has that number, so no other LOAD changes meaning.
constexpr int kLoadLatestSave = 255;

StepEnd HandleLoad(Engine& engine, Record& rec) {
  // n: load slot n at once (a refused file lets the script go on); 0: the load screen.
  int slot = rec.Byte();
  if (slot == kLoadLatestSave) {
    slot = NewestSaveSlot(engine);
    if (slot <= 0) return StepEnd::kStop;  // no save yet: the script goes on
  }
  if (slot != 0) {
    LoadGame(engine, slot);
    return StepEnd::kStop;
  }
  OpenLoadScreen(engine);
  return StepEnd::kStop;
}

StepEnd HandleWeb(Engine& engine, Record& rec) {
  // An http: or https: address goes to the desktop's handler, after the window has left full
  // screen so that the browser is seen; any other address is reported and not opened.
  const std::string sjis = ScriptText(engine.script.slots[kStorySlot], rec.Word());
  const std::string address = platform::SjisToUtf8(sjis);
  if (!platform::IsWebAddress(address)) {
    ReportScriptError(engine, kScriptErrorRun, "WEB: http: か https: のアドレスではない:", sjis);
    return StepEnd::kStop;
  }
  if (engine.state.screenState != 0) engine.inputCalls.setScreenMode(engine, 0);
  if (!engine.platform->OpenWebAddress(address)) ReportScriptError(engine, kScriptErrorRun, "WEB: 開けない:", sjis);
  return StepEnd::kStop;
}

StepEnd HandleNoEffect(Engine&, Record&) { return StepEnd::kContinue; }
StepEnd HandleNoEffectStop(Engine&, Record&) { return StepEnd::kStop; }

}  // namespace tova::interp
