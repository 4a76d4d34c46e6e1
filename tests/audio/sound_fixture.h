// An engine on the headless platform with small sound archives: every sound is a WAV of a
// constant sample value, so a pulled sample tells which sound plays and how loud.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "archive/archive_fixture.h"
#include "audio/sound.h"
#include "platform/headless.h"
#include "sound_samples.h"
#include "support/frame_check.h"

namespace tova::test {

// A WAV sound of `frames` mono frames at 44.1 kHz, every sample `value`.
inline std::vector<uint8_t> Constant(int frames, int16_t value) {
  return WavBytes(std::vector<int16_t>(frames, value), 1, 44100);
}

// Connects an engine to the headless platform with the sound archives written into folder,
// volumes at full, and the sound channels started.
inline void PrepareSoundEngine(Engine& e, platform::HeadlessPlatform& headless, const std::string& f) {
  ASSERT_TRUE(headless.Init({}));
  e.platform = &headless;
  for (int i = 0; i < 5; ++i) e.config.defaultVolumes[i] = 255;
  for (int i = 0; i < 32; ++i) e.config.voiceVolumes[i] = 256;
  e.config.musicLoopStart[0] = 100;
  e.vars.g[57] = 1;  // sound while inactive: no activation ramp unless a test asks for it
  e.vars.s[16] = 60;
  WriteArchive(f + "/tv_se.tva", OggMusicArchiveLayout(),
               {{"SE1", Constant(4410, 1000)},
                {"LOOP1", Constant(44100, 2000)},
                {"LOOP2", Constant(44100, 3000)},
                {"SSE01", Constant(22050, 4000)},
                {"SHORT", Constant(441, 5000)},
                {"BROKEN", Bytes("RIFF not a wave")}});
  WriteArchive(f + "/tv_cv.tva", OggMusicArchiveLayout(),
               {{"ABC", Constant(44100, 6000)},
                {"ABCX", Constant(44100, 7000)},
                {"V_VF02_001", Constant(44100, 8000)},
                {"BROKEN", Constant(100, 9000)}});
  WriteArchive(f + "/tv_cv2.tva", OggMusicArchiveLayout(), {{"SECOND", Constant(44100, 9500)}});
  WriteArchive(f + "/tv_ogm.tva", OggMusicArchiveLayout(), {{"BGM01", Constant(88200, 10000)}});
  e.archives.oggMusic = ReadFileTable(f + "/tv_ogm.tva", ArchiveKind::Plain);
  e.archives.musicSource = MusicSource::Ogg;
  for (int i = 0; i < kSoundSets; ++i) {
    const std::string number = i == 0 ? "" : std::to_string(i + 1);
    e.archives.voicePrefixes[i] = f + "/tv_cv" + number + "/";
    e.archives.effectPrefixes[i] = f + "/tv_se" + number + "/";
  }
  ASSERT_TRUE(InitSound(e));
  UpdateSound(e);  // the window is active from the first frame on
}

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override { PrepareSoundEngine(*engine, headless, folder.path()); }

  platform::AudioMixer& mixer() { return headless.audio(); }
  // The next output sample (left) without moving the virtual clock.
  int NextSample() {
    int16_t out[2];
    mixer().Mix(out, 1);
    return out[0];
  }
  // n frames of the engine: the frame service, then the clock moves on a display frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      UpdateSound(*engine);
      headless.Present();
    }
  }

  TempFolder folder;
  platform::HeadlessPlatform headless;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

}  // namespace tova::test
