// The eight loop-effect slots: looping sounds with a level that UpdateSound moves towards silence
// or full each frame, and cross-fades that alternate between slots 0 and 1.
#include "app/engine.h"
#include "audio/sound.h"
#include "audio/sound_files.h"
#include "audio/sound_state.h"
#include "script/script_error.h"

namespace tova {

namespace {

// The fade length in milliseconds used when a caller passes zero or a negative length.
constexpr int kDefaultFadeLength = 2000;

bool ValidSlot(int slot) { return slot >= 0 && slot < kLoopSlots; }

bool LoopEffectsSilenced(const Engine& engine, const std::string& name) {
  return VoiceGroupMuted(engine, name) || GVar(engine, gvar::kLoopEffectsOff) != 0;
}

// Ramps the slot's sound down in 33 steps of 1 ms and releases it.
void RampDown(Engine& engine, int slot) {
  // Bound by reference because ReleaseSound takes the stored handle itself.
  int& handle = engine.sound.loopHandles[slot];
  if (handle < 0) return;
  // The ramp starts from the loop-effect volume setting, not from the slot's current level.
  const int full = MapVolume(engine, GVar(engine, gvar::kLoopEffectVolume));
  for (int k = 32; k >= 0; --k) {
    SetVolume(engine, handle, full * k / 32);
    SleepMs(engine, 1);
  }
  ReleaseSound(engine, handle);
}

void ClearSlot(SoundState& sound, int slot) {
  sound.loopHandles[slot] = -1;
  sound.loopLevels[slot] = 0;
  sound.loopSteps[slot] = 0;
}

// Frames a fade of `length` milliseconds takes at the stored refresh rate.
int FadeFrames(const Engine& engine, int length) {
  // A refresh rate set in the S variable wins, then the display rate, then 60. The length is
  // divided by it: 2000 ms at 60 Hz gives 33 frames.
  if (length <= 0) length = kDefaultFadeLength;
  int refresh = SVar(engine, svar::kRefreshHz);
  if (refresh <= 0) refresh = engine.state.displayRefreshHz > 0 ? engine.state.displayRefreshHz : 60;
  return length / refresh;
}

// Starts a looping sound in the slot, silent, rising over `frames` frames. False when missing.
bool StartRising(Engine& engine, const std::string& name, int slot, int frames) {
  SoundState& sound = engine.sound;
  const int handle = FindEffectFile(engine, name);
  if (handle < 0) {
    ReportScriptError(engine, kScriptErrorRun, "SE: ", name, " がない");
    return false;
  }
  sound.loopHandles[slot] = handle;
  sound.loopLevels[slot] = 0;
  // The per-frame rise is the full level divided by frames; zero frames reaches full level in a
  // single step.
  sound.loopSteps[slot] = frames != 0 ? kFullLoopLevel / frames : kFullLoopLevel;
  SetVolume(engine, handle, 0);
  Mixer(engine)->PlaySound(handle, true);
  sound.lastLoopEffectName = name;
  return true;
}

void FadeOutSlot(SoundState& sound, int slot, int frames) {
  // An empty slot only has its level and step zeroed.
  if (sound.loopHandles[slot] < 0) {
    sound.loopLevels[slot] = 0;
    sound.loopSteps[slot] = 0;
    return;
  }
  if (frames != 0) {
    // The negative step brings the level to zero after about `frames` frames; integer division
    // gives 0 when the level is below the frame count.
    sound.loopSteps[slot] = -sound.loopLevels[slot] / frames;
  } else {
    sound.loopLevels[slot] = 0;
  }
  // Too short a fade to take a step: the slot goes silent at once but keeps its sound.
  if (sound.loopSteps[slot] == 0) sound.loopLevels[slot] = 0;
}

}  // namespace

void PlayLoopEffect(Engine& engine, const std::string& name, int slot) {
  SoundState& sound = engine.sound;
  if (LoopEffectsSilenced(engine, name)) return;
  // An empty name stops the given slot, and slot 0 stops every slot, because StopLoopEffect treats
  // 0 as all.
  if (name.empty()) {
    StopLoopEffect(engine, slot);
    sound.lastLoopEffectName.clear();
    return;
  }
  // Invalid slots are rejected only after the empty-name case, and StopLoopEffect ignores them in
  // turn.
  if (!ValidSlot(slot)) return;
  const int character = CharacterVoiceVolume(engine, name);
  // Any sound already in the slot is ramped out and cleared before the lookup, so a missing file
  // leaves the slot empty.
  RampDown(engine, slot);
  ClearSlot(sound, slot);
  const int handle = FindEffectFile(engine, name);
  if (handle < 0) {
    ReportScriptError(engine, kScriptErrorRun, "SE: ", name, " がない");
    return;
  }
  sound.loopHandles[slot] = handle;
  // The sound starts at full level with no step, unlike FadeInLoopEffect, which starts silent and
  // rises.
  sound.loopLevels[slot] = kFullLoopLevel;
  sound.loopSteps[slot] = 0;
  // The character volume scales the loop setting in 256ths before it is mapped to the mixer's
  // range.
  SetVolume(engine, handle, MapVolume(engine, character * GVar(engine, gvar::kLoopEffectVolume) / 256));
  Mixer(engine)->PlaySound(handle, true);
  sound.lastLoopEffectName = name;
}

void StopLoopEffect(Engine& engine, int slot) {
  SoundState& sound = engine.sound;
  // Slot 0 stands for all slots, so slot 0 is never stopped on its own.
  if (slot == 0) {
    for (int i = 0; i < kLoopSlots; ++i) {
      if (sound.loopHandles[i] < 0) continue;
      RampDown(engine, i);
      ClearSlot(sound, i);
    }
  } else if (ValidSlot(slot)) {
    RampDown(engine, slot);
    ClearSlot(sound, slot);
  }
  // The remembered name is cleared even when the slot was out of range.
  sound.lastLoopEffectName.clear();
}

void FadeInLoopEffect(Engine& engine, const std::string& name, int length, int slot) {
  if (LoopEffectsSilenced(engine, name) || !ValidSlot(slot)) return;
  RampDown(engine, slot);
  ClearSlot(engine.sound, slot);
  // A missing file is reported by StartRising and leaves the slot cleared.
  StartRising(engine, name, slot, FadeFrames(engine, length));
}

void FadeOutLoopEffect(Engine& engine, int length, int slot) {
  const int frames = FadeFrames(engine, length);
  if (slot == 0) {
    for (int i = 0; i < kLoopSlots; ++i) FadeOutSlot(engine.sound, i, frames);
  } else if (ValidSlot(slot)) {
    FadeOutSlot(engine.sound, slot, frames);
  }
}

void CrossFadeLoopEffect(Engine& engine, const std::string& name, int length) {
  SoundState& sound = engine.sound;
  if (LoopEffectsSilenced(engine, name)) return;
  const int frames = FadeFrames(engine, length);
  // The toggle alternates between slots 0 and 1. It flips before the new sound starts, so the next
  // cross-fade fades this new sound out.
  const int current = sound.crossFadeToggle;
  if (sound.loopHandles[current] >= 0) FadeOutSlot(sound, current, frames);
  const int next = 1 - current;
  sound.crossFadeToggle = next;
  // The target slot is released at once, without a ramp, which cuts any sound still fading there
  // from an earlier cross-fade.
  ReleaseSound(engine, sound.loopHandles[next]);
  ClearSlot(sound, next);
  StartRising(engine, name, next, frames);
}

}  // namespace tova
