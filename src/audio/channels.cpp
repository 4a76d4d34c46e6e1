// The voice, effect and interface-sound channels and the play-once slots.
#include <cstdio>
#include <memory>

#include "platform/audio_mixer.h"

#include "app/engine.h"
#include "audio/sound.h"
#include "audio/sound_files.h"
#include "audio/sound_state.h"
#include "script/script_error.h"

namespace tova {

namespace {

// Silences a handle, lets the output take the change, and releases it.
void StopAndRelease(Engine& engine, int& handle) {
  // A negative handle means the channel holds no sound, so there is nothing to silence or release.
  if (handle < 0) return;
  SetVolume(engine, handle, 0);
  SleepMs(engine, 1);
  ReleaseSound(engine, handle);
}

// Plays a handle once at a volume setting, remembered in `level` for the master's rise.
void PlayOnce(Engine& engine, int handle, int setting, int& level) {
  level = setting;
  SetVolume(engine, handle, MapVolume(engine, setting));
  if (platform::AudioMixer* mixer = Mixer(engine)) mixer->PlaySound(handle, false);
}

}  // namespace

void PlayVoice(Engine& engine, const std::string& name) {
  SoundState& sound = engine.sound;
  // Muting or the voice-off switch returns before the old voice is released, so a voice that is
  // still playing carries on.
  if (VoiceGroupMuted(engine, name) || GVar(engine, gvar::kVoiceOff) != 0) return;
  const int character = CharacterVoiceVolume(engine, name);
  // The previous voice is released before the empty-name check, so an empty name simply stops the
  // voice.
  ReleaseSound(engine, sound.voiceHandle);
  if (name.empty()) return;
  int handle = -1;
  // When the names-changed flag is set, the X variant is tried first: "V001" looks for "V001X" and
  // falls back to "V001".
  if (SVar(engine, svar::kNamesChanged) != 0) handle = FindVoiceFile(engine, name + "X");
  if (handle < 0) handle = FindVoiceFile(engine, name);
  if (handle < 0) {
    ReportScriptError(engine, kScriptErrorRun, "CV: ", name, " がない");
    return;
  }
  sound.voiceHandle = handle;
  // The character volume scales the voice setting in 256ths: a character volume of 128 with
  // setting 200 plays at 100.
  PlayOnce(engine, handle, character * GVar(engine, gvar::kVoiceVolume) / 256, sound.voiceLevel);
}

void StopVoice(Engine& engine) { StopAndRelease(engine, engine.sound.voiceHandle); }

bool IsVoicePlaying(Engine& engine) { return SoundPlays(engine, engine.sound.voiceHandle); }

void PlayEffect(Engine& engine, const std::string& name) {
  SoundState& sound = engine.sound;
  if (VoiceGroupMuted(engine, name) || GVar(engine, gvar::kEffectOff) != 0) return;
  ReleaseSound(engine, sound.effectHandle);
  if (name.empty()) return;
  const int handle = FindEffectFile(engine, name);
  if (handle < 0) {
    ReportScriptError(engine, kScriptErrorRun, "SE: ", name, " がない");
    return;
  }
  sound.effectHandle = handle;
  PlayOnce(engine, handle, GVar(engine, gvar::kEffectVolume), sound.effectLevel);
}

void StopEffect(Engine& engine) { StopAndRelease(engine, engine.sound.effectHandle); }

void FadeStopEffect(Engine& engine) {
  SoundState& sound = engine.sound;
  if (sound.effectHandle < 0) return;
  const int full = MapVolume(engine, GVar(engine, gvar::kLoopEffectVolume));
  // Ramps from the loop-effect volume setting down to zero in 33 steps of one millisecond each,
  // which blocks the caller for about 33 ms.
  for (int k = 32; k >= 0; --k) {
    SetVolume(engine, sound.effectHandle, full * k / 32);
    SleepMs(engine, 1);
  }
  ReleaseSound(engine, sound.effectHandle);
}

bool IsEffectPlaying(Engine& engine) { return SoundPlays(engine, engine.sound.effectHandle); }

void PlaySystemEffect(Engine& engine, int number) {
  SoundState& sound = engine.sound;
  if (SoundPlays(engine, sound.systemEffectHandle)) return;  // dropped, not queued
  ReleaseSound(engine, sound.systemEffectHandle);
  char name[16];
  // Number 3 gives "SSE03"; snprintf truncates to the 16-byte buffer for any int.
  std::snprintf(name, sizeof name, "SSE%02d", number);
  const int handle = FindEffectFile(engine, name);
  // Unlike voices and effects, a missing system sound is not reported as a script error.
  if (handle < 0) return;
  sound.systemEffectHandle = handle;
  PlayOnce(engine, handle, GVar(engine, gvar::kEffectVolume), sound.systemEffectLevel);
}

void PlayMovieSound(Engine& engine, std::unique_ptr<platform::SoundSource> source) {
  SoundState& sound = engine.sound;
  // The earlier movie sound is released before the null checks, so passing no source or having no
  // mixer just stops it.
  ReleaseSound(engine, sound.movieHandle);
  platform::AudioMixer* mixer = Mixer(engine);
  if (mixer == nullptr || !source) return;
  sound.movieHandle = mixer->AddSource(std::move(source));
  // A negative handle means the mixer did not take the source, and the channel stays empty.
  if (sound.movieHandle < 0) return;
  SetVolume(engine, sound.movieHandle, MovieMixerVolume(engine));
  mixer->PlaySound(sound.movieHandle, false);
}

void StopMovieSound(Engine& engine) { ReleaseSound(engine, engine.sound.movieHandle); }

void PlayOneShotEffect(Engine& engine, const std::string& name) {
  SoundState& sound = engine.sound;
  int volumeSetting = gvar::kVoiceVolume;
  // Voice files are searched first and use the voice volume; only when none is found does the
  // search fall back to effect files and the effect volume.
  int handle = FindVoiceFile(engine, name);
  if (handle < 0) {
    handle = FindEffectFile(engine, name);
    volumeSetting = gvar::kEffectVolume;
  }
  if (handle < 0) {
    ReportScriptError(engine, kScriptErrorRun, "SE: ", name, " がない");
    return;
  }
  // Scans for the first free slot, meaning one with a negative handle.
  int slot = 0;
  while (slot < kOneShotSlots && sound.oneShotHandles[slot] >= 0) ++slot;
  if (slot == kOneShotSlots) {
    slot = 0;  // all busy: the oldest place is cut off
    // When every slot is busy, slot 0's sound is released and replaced, whatever the other slots
    // hold.
    ReleaseSound(engine, sound.oneShotHandles[0]);
  }
  sound.oneShotHandles[slot] = handle;
  PlayOnce(engine, handle, GVar(engine, volumeSetting), sound.oneShotLevels[slot]);
}

}  // namespace tova
