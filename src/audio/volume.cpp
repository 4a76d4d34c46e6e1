// The volume model: the 32-step curve, voice groups and per-character volumes, and pushing the
// current volumes to the music and the loop slots.
#include <algorithm>
#include <string_view>

#include "app/engine.h"
#include "audio/sound.h"
#include "audio/sound_files.h"
#include "audio/sound_state.h"

namespace tova {

namespace {

// Mixer volume for each of the 32 steps; MapVolume chooses the step.
constexpr int kCurve[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  12,  14,  16,  18,  20,
                            23, 26, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 120, 150, 200, 255};

bool Contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

}  // namespace

// Out-of-range steps are clamped, so -5 reads entry 0 and 40 reads entry 31 (255).
int VolumeCurve(int step) { return kCurve[std::clamp(step, 0, 31)]; }

int HeardMasterVolume(const Engine& engine) {
  const int master = GVar(engine, gvar::kMasterVolume);
  const int64_t start = engine.sound.masterRiseStartMs;
  // With no rise under way, or no platform clock, the setting is heard as it is.
  if (start < 0 || engine.platform == nullptr) return master;
  const int64_t risen = std::max<int64_t>(0, engine.platform->NowMs() - start);
  // One unit per millisecond since the rise began, capped at the setting: 50 ms after the window
  // is regained, a setting of 200 is heard as 50.
  return static_cast<int>(std::min<int64_t>(master, risen));
}

int MapVolume(const Engine& engine, int volume) {
  if (engine.sound.windowActive == 0 || engine.state.systemScreen == kScreenPanic) return 0;
  // Both volumes are on the 0..255 scale, and their product divided by 256 and by 8 gives the
  // step. For example, 128 with master 255 gives 32640/256 = 127, then /8 = 15, which is entry 20;
  // 255 with master 255 gives step 31, which is entry 255.
  const int step = volume * HeardMasterVolume(engine) / 256 / 8;
  return VolumeCurve(std::min(step, 31));
}

bool VoiceGroupMuted(const Engine& engine, const std::string& name) {
  // The tests run in order, so the first matching group decides; the fourth group is consulted
  // only while its mute is set.
  if (Contains(name, "VF01")) return GVar(engine, gvar::kVoiceGroupMutes) != 0;
  if (Contains(name, "VFAT04") || name == "VFAT_TEST") return GVar(engine, gvar::kVoiceGroupMutes + 1) != 0;
  if (Contains(name, "VF02")) return GVar(engine, gvar::kVoiceGroupMutes + 2) != 0;
  if (GVar(engine, gvar::kVoiceGroupMutes + 3) != 0) {
    return Contains(name, "VF03") || Contains(name, "VFAT05") || Contains(name, "VFAT13");
  }
  return false;
}

int CharacterVoiceVolume(const Engine& engine, const std::string& name) {
  if (Contains(name, "VF01")) return GVar(engine, gvar::kCharacterVolumes);
  if (Contains(name, "VFAT04")) return GVar(engine, gvar::kCharacterVolumes + 1);
  if (Contains(name, "VF02")) return GVar(engine, gvar::kCharacterVolumes + 2);
  if (Contains(name, "VF03") || Contains(name, "VFAT05") || Contains(name, "VFAT13")) {
    return GVar(engine, gvar::kCharacterVolumes + 3);
  }
  if (name == "VFAT_TEST") return GVar(engine, gvar::kCharacterVolumes + 1);
  // Names that match no group keep the neutral 256.
  return 256;
}

int MovieVolume(const Engine& engine) {
  // The master times the loop-effect setting, divided by 6 and capped at 10000: master 255 and
  // setting 200 give 8500.
  return std::min(HeardMasterVolume(engine) * GVar(engine, gvar::kLoopEffectVolume) / 6, 10000);
}

int MovieMixerVolume(const Engine& engine) {
  if (engine.sound.windowActive == 0 || engine.state.systemScreen == kScreenPanic) return 0;
  // Rescaled to 0..255, so 8500 becomes 216.
  return MovieVolume(engine) * 255 / 10000;
}

void ApplyVolumes(Engine& engine) {
  SoundState& sound = engine.sound;
  if (sound.masterRiseStartMs >= 0) {
    // Play-once sounds keep the volume they started with, except while the master rises.
    SetVolume(engine, sound.voiceHandle, MapVolume(engine, sound.voiceLevel));
    SetVolume(engine, sound.effectHandle, MapVolume(engine, sound.effectLevel));
    SetVolume(engine, sound.systemEffectHandle, MapVolume(engine, sound.systemEffectLevel));
    for (int slot = 0; slot < kOneShotSlots; ++slot) {
      SetVolume(engine, sound.oneShotHandles[slot], MapVolume(engine, sound.oneShotLevels[slot]));
    }
  }
  if (sound.movieHandle >= 0) SetVolume(engine, sound.movieHandle, MovieMixerVolume(engine));
  if (engine.archives.musicSource == MusicSource::EngineFormat) {
    if (sound.stream.applyVolume != nullptr) sound.stream.applyVolume(engine);
  } else if (sound.bgmHandle >= 0) {
    SetVolume(engine, sound.bgmHandle, MapVolume(engine, GVar(engine, gvar::kMusicVolume)));
  }
  for (int slot = 0; slot < kLoopSlots; ++slot) {
    if (engine.config.loopEffectFollowsEffect != 0) {
      // With the follow option set, the loop setting is copied from the effect setting before it
      // is read.
      GVar(engine, gvar::kLoopEffectVolume) = GVar(engine, gvar::kEffectVolume);
    }
    if (sound.loopHandles[slot] < 0) continue;
    int volume = GVar(engine, gvar::kLoopEffectVolume);
    const int ducking = SVar(engine, svar::kVoiceDucking);
    // Ducking lowers loop effects in tenths while a voice plays: ducking 3 with setting 200 gives
    // 140.
    if (ducking != 0 && IsVoicePlaying(engine)) volume = (10 - ducking) * volume / 10;
    // The mapped volume is scaled by the slot's fade level in 64-bit arithmetic, so a half level
    // of 32768 halves it.
    SetVolume(engine, sound.loopHandles[slot],
              static_cast<int>(static_cast<int64_t>(MapVolume(engine, volume)) * sound.loopLevels[slot] / kFullLoopLevel));
  }
}

}  // namespace tova
