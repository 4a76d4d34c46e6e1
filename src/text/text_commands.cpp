/*
 * Connects the script interpreter to the message window and text. Five record handlers read their
 * operands from the record in a fixed order and act on the window, the face and the system
 * variables. HandleWinOpen and HandleWinClose end the step with kStop; TW_MODE, CHG_TW and FACE
 * let the interpreter continue. InstallMessageCalls fills the interpreter's call table with small
 * adapters over the text state, the window state and the string variables.
 */
#include "text/text_commands.h"

#include "app/engine.h"
#include "script/script_slots.h"
#include "text/expand_names.h"
#include "text/face.h"
#include "text/message_text.h"
#include "script/system_vars.h"
#include "text/message_window.h"
#include "text/name_plate.h"

namespace tova {

namespace {

std::string StoryText(Engine& engine, Record& rec) {
  // The record's next word indexes the story slot's script texts and is narrowed to a signed
  // 16-bit index first.
  return ScriptText(engine.script.slots[kStorySlot], static_cast<int16_t>(rec.Word()));
}

bool TextHolds(Engine& engine) {
  // The interpreter is held while a line is still being typed (active or flushing), or while the
  // window fade is running.
  return engine.text.typingState != kTypingIdle || WindowFadeRunning(engine);
}

int TypedChars(Engine& engine) { return engine.text.accumulatedLength; }
void ResetTypedChars(Engine& engine) { engine.text.accumulatedLength = 0; }
int RememberedSkip(Engine& engine) { return engine.window.skipAll; }

std::string ExpandPlayerNames(Engine& engine, const std::string& text) {
  // The player names handed over are the first four entries of the string variables, viewed in
  // place as a fixed four-element span.
  return ExpandNames(text, std::span<const std::string, 4>(engine.vars.strings, 4));
}

}  // namespace

StepEnd HandleWinOpen(Engine& engine, Record& rec) {
  OpenWindow(engine, rec.SWord());
  return StepEnd::kStop;
}

StepEnd HandleWinClose(Engine& engine, Record& rec) {
  CloseWindow(engine, rec.SWord());
  return StepEnd::kStop;
}

StepEnd HandleTwMode(Engine& engine, Record& rec) {
  SetWindowMode(engine, rec.Byte());
  return StepEnd::kContinue;
}

StepEnd HandleChgTw(Engine& engine, Record& rec) {
  engine.window.customWindowName = StoryText(engine, rec);
  // After the picture name's text index, ten signed words are read in the order of kTargets, so
  // the record must carry the window, text-offset, text-size, plate and end-text values in exactly
  // this order.
  static constexpr int kTargets[10] = {svar::kWindowX,    svar::kWindowY,   svar::kTextOffsetX, svar::kTextOffsetY,
                                       svar::kTextWidth,  svar::kTextHeight, svar::kPlateX,     svar::kPlateY,
                                       svar::kEndTextX,   svar::kEndTextY};
  for (int target : kTargets) SVar(engine, target) = rec.SWord();
  // A new picture is taken even when the custom mode is already set.
  SVar(engine, svar::kWindowMode) = -1;
  SetWindowMode(engine, kWindowCustom);
  return StepEnd::kContinue;
}

StepEnd HandleFace(Engine& engine, Record& rec) {
  const int mode = rec.Byte();
  SetFace(engine, StoryText(engine, rec), mode);
  // Only mode 0 raises engine.state.rerunScript; the other modes leave it untouched.
  if (mode == 0) engine.state.rerunScript = 1;
  return StepEnd::kContinue;
}

void InstallMessageCalls(Engine& engine) {
  ScriptCalls& calls = engine.script.calls;
  calls.textHolds = TextHolds;
  calls.typedChars = TypedChars;
  calls.resetTypedChars = ResetTypedChars;
  calls.rememberedSkip = RememberedSkip;
  calls.expandNames = ExpandPlayerNames;
  calls.startLine = StartLine;
  calls.showSpeaker = SetNamePlate;
}

}  // namespace tova
