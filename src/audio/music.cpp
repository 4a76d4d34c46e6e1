// The music channel: Ogg music from "tv_ogm.tva" through a mixer handle, or the engine-format
// stream when only "tv_bgm.tva" is present.
#include "app/engine.h"
#include "audio/sound.h"
#include "audio/sound_files.h"
#include "audio/sound_state.h"

namespace tova {

namespace {

constexpr int kLoopStartCount = 32;  // music 1..32 have configured loop starts

bool EngineFormat(const Engine& engine) { return engine.archives.musicSource == MusicSource::EngineFormat; }

void StopMusic(Engine& engine) {
  SoundState& sound = engine.sound;
  if (EngineFormat(engine)) {
    if (sound.stream.stop != nullptr) sound.stream.stop(engine);
  }
  ReleaseSound(engine, sound.bgmHandle);
  sound.bgmFadeCounter = 0;
  sound.bgmPaused = false;
}

}  // namespace

void PlayBgm(Engine& engine, int number) {
  SoundState& sound = engine.sound;
  if (!sound.ready) return;
  int32_t& current = SVar(engine, svar::kCurrentMusic);
  if (number == 0) {
    StopMusic(engine);
    current = 0;
    return;
  }
  if (number == current) {
    ResumeBgm(engine);  // asked for again, a paused piece goes on
    return;
  }
  StopMusic(engine);
  current = number;
  if (GVar(engine, gvar::kMusicOff) != 0) return;
  if (EngineFormat(engine)) {
    if (sound.stream.start != nullptr) sound.stream.start(engine, number);
    return;
  }
  sound.bgmHandle = LoadMusicFile(engine, number);
  if (sound.bgmHandle < 0) return;  // a missing piece leaves the channel silent
  platform::AudioMixer* mixer = Mixer(engine);
  if (number >= 1 && number <= kLoopStartCount) {
    mixer->SetSoundLoopStart(sound.bgmHandle, engine.config.musicLoopStart[number - 1]);
  }
  mixer->SetSoundVolume(sound.bgmHandle, MapVolume(engine, GVar(engine, gvar::kMusicVolume)));
  mixer->PlaySound(sound.bgmHandle, SVar(engine, svar::kMusicOnce) == 0);
  sound.bgmFadeCounter = 0;
}

void PauseBgm(Engine& engine) {
  SoundState& sound = engine.sound;
  if (!sound.ready || sound.bgmPaused || SVar(engine, svar::kCurrentMusic) == 0) return;
  if (EngineFormat(engine)) {
    if (sound.stream.pause != nullptr) sound.stream.pause(engine);
  } else if (platform::AudioMixer* mixer = Mixer(engine)) {
    mixer->PauseSound(sound.bgmHandle);
  }
  sound.bgmPaused = true;
}

void ResumeBgm(Engine& engine) {
  SoundState& sound = engine.sound;
  if (!sound.bgmPaused) return;
  sound.bgmPaused = false;
  if (EngineFormat(engine)) {
    if (sound.stream.resume != nullptr) sound.stream.resume(engine);
  } else if (platform::AudioMixer* mixer = Mixer(engine)) {
    mixer->ResumeSound(sound.bgmHandle);
  }
}

bool BgmPaused(const Engine& engine) { return engine.sound.bgmPaused; }

void FadeOutBgm(Engine& engine, int speed) {
  SoundState& sound = engine.sound;
  SVar(engine, svar::kCurrentMusic) = 0;
  // A fade that would never end stops the music at once, in both music modes, so that no music
  // plays on while the current number says none.
  if (speed <= 0) {
    if (sound.ready) StopMusic(engine);
    return;
  }
  if (EngineFormat(engine)) {
    if (sound.stream.fadeOut != nullptr) sound.stream.fadeOut(engine, speed);
    return;
  }
  if (sound.bgmHandle >= 0) {
    sound.bgmFadeCounter = kBgmFadeTotal;
    sound.bgmFadeStep = speed;
  }
}

}  // namespace tova
