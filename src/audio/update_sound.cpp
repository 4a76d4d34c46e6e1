// Start-up, the per-frame service, and the resets around scene changes and loads.
#include <cstdio>
#include <string>

#include "app/engine.h"
#include "audio/sound.h"
#include "audio/sound_files.h"
#include "audio/sound_state.h"
#include "script/script_error.h"

namespace tova {

namespace {

constexpr int kVolumeSettings = 5;  // master, music, voice, effect, loop effect (G90..G94)
constexpr int kDecodeAheadMs = 500;  // per frame: decoding stays far ahead of playing

void ReleaseAll(Engine& engine) {
  SoundState& sound = engine.sound;
  ReleaseSound(engine, sound.bgmHandle);
  ReleaseSound(engine, sound.voiceHandle);
  ReleaseSound(engine, sound.effectHandle);
  ReleaseSound(engine, sound.systemEffectHandle);
  for (int& handle : sound.loopHandles) ReleaseSound(engine, handle);
  for (int& handle : sound.oneShotHandles) ReleaseSound(engine, handle);
  ReleaseSound(engine, sound.movieHandle);
}

// Step 2 of the frame service: follow the window's activity. Losing it silences everything at
// once; regaining it starts the master volume's rise from 0 (a step per millisecond), which
// HeardMasterVolume follows over the next frames without holding any of them up.
void FollowWindowActivity(Engine& engine) {
  SoundState& sound = engine.sound;
  if (GVar(engine, gvar::kSoundWhenInactive) != 0) {
    sound.windowActive = 1;
    sound.masterRiseStartMs = -1;
    return;
  }
  const int active = engine.platform->IsActive() ? 1 : 0;
  if (active != sound.windowActive) {
    sound.windowActive = active;
    sound.masterRiseStartMs = active != 0 ? engine.platform->NowMs() : -1;
    if (active == 0) ApplyVolumes(engine);
  }
  // The rise is over once the heard level has reached the setting; its last step still reaches
  // the play-once sounds.
  if (sound.masterRiseStartMs >= 0 && HeardMasterVolume(engine) >= GVar(engine, gvar::kMasterVolume)) {
    ApplyVolumes(engine);
    sound.masterRiseStartMs = -1;
  }
}

// Step 3: true when the music fade took this frame.
bool ServiceMusicFade(Engine& engine) {
  SoundState& sound = engine.sound;
  if (sound.bgmFadeCounter == 0) return false;
  sound.bgmFadeCounter -= sound.bgmFadeStep;
  if (sound.bgmFadeCounter > 0) {
    SetVolume(engine, sound.bgmHandle,
              MapVolume(engine, GVar(engine, gvar::kMusicVolume) * sound.bgmFadeCounter / kBgmFadeTotal));
    return true;
  }
  sound.bgmFadeCounter = 0;
  PlayBgm(engine, 0);
  return false;
}

void AdvanceLoopLevels(Engine& engine) {
  SoundState& sound = engine.sound;
  for (int slot = 0; slot < kLoopSlots; ++slot) {
    int& step = sound.loopSteps[slot];
    if (step == 0) continue;
    int& level = sound.loopLevels[slot];
    level += step;
    if (step < 0 && level < 1) {
      ReleaseSound(engine, sound.loopHandles[slot]);
      level = 0;
      step = 0;
    } else if (step > 0 && level > kFullLoopLevel - 1) {
      level = kFullLoopLevel;
      step = 0;
    }
  }
}

// A sound that broke off part-way (damaged data) is reported and its channel released, rather
// than taken for a shorter sound.
void ReleaseIfDamaged(Engine& engine, int& handle, const std::string& channel, const std::string& name) {
  platform::AudioMixer* mixer = Mixer(engine);
  if (handle < 0 || mixer == nullptr || !mixer->SoundFailed(handle)) return;
  ReportScriptError(engine, kScriptErrorRun, channel, name, " が途中で壊れている");
  ReleaseSound(engine, handle);
}

void ReleaseDamagedSounds(Engine& engine) {
  SoundState& sound = engine.sound;
  char music[24];
  std::snprintf(music, sizeof music, "BGM%02d", static_cast<int>(SVar(engine, svar::kCurrentMusic)));
  ReleaseIfDamaged(engine, sound.bgmHandle, "MUSIC: ", music);
  ReleaseIfDamaged(engine, sound.voiceHandle, "CV: ", sound.lastVoiceName);
  ReleaseIfDamaged(engine, sound.effectHandle, "SE: ", "");
  for (int& handle : sound.loopHandles) ReleaseIfDamaged(engine, handle, "SELOOP: ", sound.lastLoopEffectName);
  for (int& handle : sound.oneShotHandles) ReleaseIfDamaged(engine, handle, "MULTI: ", "");
}

void ReleaseFinishedOneShots(Engine& engine) {
  for (int& handle : engine.sound.oneShotHandles) {
    if (handle >= 0 && !SoundPlays(engine, handle)) ReleaseSound(engine, handle);
  }
}

}  // namespace

bool InitSound(Engine& engine) {
  SoundState& sound = engine.sound;
  ReleaseAll(engine);
  sound.bgmFadeCounter = 0;
  sound.bgmFadeStep = 0;
  sound.loopLevels.fill(0);
  sound.loopSteps.fill(0);
  sound.crossFadeToggle = 0;
  sound.windowActive = 0;  // the first frame raises the volume as on regaining the window
  sound.masterRiseStartMs = -1;
  sound.ready = false;
  SVar(engine, svar::kCurrentMusic) = 0;

  int32_t* g = engine.vars.g;
  int sum = 0;
  for (int i = 0; i < kVolumeSettings; ++i) sum += g[gvar::kMasterVolume + i];
  if (sum == 0) {
    for (int i = 0; i < kVolumeSettings; ++i) g[gvar::kMasterVolume + i] = engine.config.defaultVolumes[i];
  }
  sum = 0;
  for (int i = 0; i < gvar::kCharacterVolumeCount; ++i) sum += g[gvar::kCharacterVolumes + i];
  if (sum == 0) {
    for (int i = 0; i < gvar::kCharacterVolumeCount; ++i) {
      g[gvar::kCharacterVolumes + i] = engine.config.voiceVolumes[i];
    }
  }
  if (engine.config.loopEffectFollowsEffect != 0) g[gvar::kLoopEffectVolume] = g[gvar::kEffectVolume];

  if (engine.platform == nullptr || !engine.platform->OpenAudio()) return false;
  // The engine-format stream shares the output; when it is part of the engine it must open too.
  if (sound.stream.openDevice != nullptr && !sound.stream.openDevice(engine)) return false;
  sound.ready = true;
  return true;
}

void UpdateSound(Engine& engine) {
  SoundState& sound = engine.sound;
  if (!sound.ready) return;
  ReleaseDamagedSounds(engine);
  FollowWindowActivity(engine);
  if (ServiceMusicFade(engine)) return;
  AdvanceLoopLevels(engine);
  ApplyVolumes(engine);
  ReleaseFinishedOneShots(engine);
  if (sound.stream.service != nullptr) sound.stream.service(engine);
}

void DecodeSoundAhead(Engine& engine) {
  if (platform::AudioMixer* mixer = Mixer(engine)) mixer->DecodeAhead(kDecodeAheadMs);
}

void StopAllSound(Engine& engine) {
  StopVoice(engine);
  StopEffect(engine);
  PlayBgm(engine, 0);
  StopLoopEffect(engine, 0);
}

void RestoreSound(Engine& engine, int musicNumber, const std::string& loopEffectName) {
  PlayBgm(engine, 0);
  PlayBgm(engine, musicNumber);
  if (!loopEffectName.empty()) {
    PlayLoopEffect(engine, loopEffectName, 0);
  } else {
    StopLoopEffect(engine, 0);
  }
}

}  // namespace tova
