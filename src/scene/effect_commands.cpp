/*
 * Handlers for the effect commands: each reads its operands from the record in stored order and
 * passes them to the scene modules for transitions, rule masks, shakes, scrolls and movies. Text
 * operands are indexes into the story slot's text, resolved through Text. Each handler returns
 * kStop or kContinue, which tells the interpreter whether the current slice ends after this
 * command.
 */
#include "scene/effect_commands.h"

#include <string>

#include "app/engine.h"
#include "scene/effect_movie.h"
#include "scene/rule_mask.h"
#include "scene/scroll.h"
#include "scene/shake.h"
#include "script/script_slots.h"

namespace tova::interp {

namespace {

std::string Text(Engine& engine, uint16_t index) { return ScriptText(engine.script.slots[kStorySlot], index); }

}  // namespace

StepEnd HandleUpdate(Engine& engine, Record& rec) {
  engine.scene.calls.startTransition(engine, rec.Byte());
  return StepEnd::kStop;
}

StepEnd HandleMask(Engine& engine, Record& rec) {
  SetRule(engine, Text(engine, rec.Word()));
  return StepEnd::kStop;
}

StepEnd HandleMakeMask(Engine& engine, Record& rec) {
  BuildMask(engine, rec.Byte());
  return StepEnd::kContinue;
}

StepEnd HandleMfade(Engine& engine, Record& rec) {
  // Both operands are read before the skip check, so the record moves past them whether or not the
  // fade runs.
  const int ms = rec.SWord();
  const std::string name = Text(engine, rec.Word());
  if (engine.state.skipMode) return StepEnd::kContinue;  // the scene change shows at once
  RuleFade(engine, ms, name);
  return StepEnd::kStop;
}

StepEnd HandleShake(Engine& engine, Record& rec) {
  const int kind = rec.Byte();
  // Only the low byte of each signed word is kept, so a stored -1 (0xFFFF) becomes 255.
  const int amplitude = rec.SWord() & 0xFF;
  const int timeMs = rec.SWord() & 0xFF;
  StartShake(engine, kind, amplitude, timeMs);
  return StepEnd::kContinue;  // the lock ends the slice
}

StepEnd HandleScroll(Engine& engine, Record& rec) {
  const std::string name = Text(engine, rec.Word());
  const int direction = rec.Byte();
  const int speed = rec.Byte();
  ScrollPicture(engine, name, direction, speed);
  return StepEnd::kContinue;
}

StepEnd HandleAnim(Engine& engine, Record& rec) {
  std::string name = Text(engine, rec.Word());
  // The voice and the sound effects stop even when the name is empty and no movie starts.
  engine.inputCalls.stopVoice(engine);
  engine.inputCalls.stopEffect(engine);
  if (!name.empty()) {
    // A leading '#' is dropped, so "#OP" starts the movie "OP"; the result of StartMovie is not
    // checked, and the handler stops either way.
    if (name[0] == '#') name.erase(0, 1);
    StartMovie(engine, name);
  }
  return StepEnd::kStop;
}

}  // namespace tova::interp
