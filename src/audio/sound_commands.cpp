/*
 * Turns each script sound command into a call on the sound channels. Every handler reads its
 * operands from the record in their stored order and always lets the script continue. Sound names
 * are words that index the story slot's text.
 */
#include "audio/sound_commands.h"

#include "app/engine.h"
#include "audio/sound.h"
#include "script/script_slots.h"
#include "screens/backlog_lists.h"

namespace tova {

namespace {

std::string Name(Engine& engine, Record& rec) { return ScriptText(engine.script.slots[kStorySlot], rec.Word()); }

}  // namespace

StepEnd HandleCv(Engine& engine, Record& rec) {
  const std::string name = Name(engine, rec);
  // A voice plays only outside skip mode, but the backlog entry is still added whenever
  // PlayContext is non-zero.
  if (engine.state.skipMode == 0) PlayVoice(engine, name);
  // Remembered even while skipping: the replay button and the backlog still know the line's voice.
  engine.sound.lastVoiceName = name;
  if (PlayContext(engine) != 0) AddMessageVoice(engine.text.backlog, name);
  return StepEnd::kContinue;
}

StepEnd HandleSe(Engine& engine, Record& rec) {
  PlayEffect(engine, Name(engine, rec));
  return StepEnd::kContinue;
}

StepEnd HandleSeLoop(Engine& engine, Record& rec) {
  std::string name = Name(engine, rec);
  const int slot = rec.Byte();
  if (name == "0") name.clear();  // "0" names no sound
  PlayLoopEffect(engine, name, slot);
  return StepEnd::kContinue;
}

StepEnd HandleSeOff(Engine& engine, Record& rec) {
  StopLoopEffect(engine, rec.Byte());
  FadeStopEffect(engine);
  return StepEnd::kContinue;
}

StepEnd HandleMusic(Engine& engine, Record& rec) {
  const int number = rec.SWord();
  if (number >= 0) {
    PlayBgm(engine, number);
  } else {
    // A negative number fades the music out with its magnitude as the speed, so -30 gives speed
    // 30; 0 reaches PlayBgm and stops the music.
    FadeOutBgm(engine, -number);
  }
  return StepEnd::kContinue;
}

StepEnd HandleMulti(Engine& engine, Record& rec) {
  PlayOneShotEffect(engine, Name(engine, rec));
  return StepEnd::kContinue;
}

StepEnd HandleLpSeFi(Engine& engine, Record& rec) {
  // Operands go into locals first because C++ leaves the order of argument evaluation open, and
  // the record must be read as name, then length, then slot.
  const std::string name = Name(engine, rec);
  const int length = rec.SWord();
  FadeInLoopEffect(engine, name, length, rec.Byte());
  return StepEnd::kContinue;
}

StepEnd HandleLpSeFo(Engine& engine, Record& rec) {
  const int length = rec.SWord();
  FadeOutLoopEffect(engine, length, rec.Byte());
  return StepEnd::kContinue;
}

StepEnd HandleLpSeXf(Engine& engine, Record& rec) {
  const std::string name = Name(engine, rec);
  CrossFadeLoopEffect(engine, name, rec.SWord());
  return StepEnd::kContinue;
}

}  // namespace tova
