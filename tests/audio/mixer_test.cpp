// The platform mixer: what Mix produces for sounds and stream buffers, handles, and the sinks
// that pull it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "sound_samples.h"

namespace tova {
namespace {

using platform::AudioMixer;
using test::Ramp;

// Fills the buffer with 1234 before mixing, so any frame that Mix leaves unwritten shows up in a
// check instead of passing as silence. Output is interleaved stereo, two int16 per frame.
std::vector<int16_t> Pull(AudioMixer& mixer, int frames) {
  std::vector<int16_t> out(frames * 2, 1234);
  mixer.Mix(out.data(), frames);
  return out;
}

// The sound is mono (only the 1234 fill would survive otherwise). Each sample must be copied to
// both sides at full volume, with frame i holding i * 10, and the 200 frames after the end must be
// overwritten with silence.
TEST(Mixer, OnceSoundPlaysItsSamplesOnBothSidesThenStops) {
  AudioMixer mixer;
  int handle = mixer.AddSound(Ramp(1000, 10));
  ASSERT_GE(handle, 0);
  // A sound that has been added but not started does not count as playing.
  EXPECT_FALSE(mixer.SoundPlaying(handle));
  ASSERT_TRUE(mixer.PlaySound(handle, false));
  std::vector<int16_t> out = Pull(mixer, 1200);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(out[i * 2], i * 10) << i;
    ASSERT_EQ(out[i * 2 + 1], i * 10) << i;
  }
  for (int i = 1000; i < 1200; ++i) ASSERT_EQ(out[i * 2], 0) << i;
  EXPECT_FALSE(mixer.SoundPlaying(handle));
}

// The ramp here is stereo with the right side negated, as the right-side checks below expect.
TEST(Mixer, LoopedSoundGoesOnFromItsLoopStart) {
  AudioMixer mixer;
  int handle = mixer.AddSound(Ramp(10, 100, 2));
  mixer.SetSoundLoopStart(handle, 6);
  mixer.PlaySound(handle, true);
  std::vector<int16_t> out = Pull(mixer, 20);
  // Ten frames play once; after that, frames 6 to 9 repeat for as long as the sound keeps looping.
  const int expected[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 6, 7, 8, 9, 6, 7, 8, 9, 6, 7};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(out[i * 2], expected[i] * 100) << i;
    EXPECT_EQ(out[i * 2 + 1], -expected[i] * 100) << i;
  }
  EXPECT_TRUE(mixer.SoundPlaying(handle));
  // A loop start past the end loops to the start.
  mixer.SetSoundLoopStart(handle, 10);
  // PlaySound restarts from frame 0. With the loop start equal to the length (10), frame 10 wraps
  // to sample 0 and frame 11 to sample 1, which is 100.
  mixer.PlaySound(handle, true);
  out = Pull(mixer, 12);
  EXPECT_EQ(out[10 * 2], 0);
  EXPECT_EQ(out[11 * 2], 100);
}

TEST(Mixer, VolumeScalesAmplitudeAndZeroStillPlaysOut) {
  struct Case {
    int volume;
    int expected;  // of a full-scale 32000 sample
  };
  // Expected values truncate 32000 * volume / 255. For example, 128 gives 16062.7, kept as 16062,
  // and 1 gives 125. Volumes above 255 clamp to full, and volumes below 0 clamp to silence.
  const Case cases[] = {{255, 32000}, {128, 16062}, {1, 125}, {0, 0}, {300, 32000}, {-5, 0}};
  for (const Case& c : cases) {
    AudioMixer mixer;
    platform::PcmSound pcm;
    pcm.channels = 1;
    pcm.rate = 44100;
    pcm.samples.assign(100, 32000);
    int handle = mixer.AddSound(pcm);
    mixer.SetSoundVolume(handle, c.volume);
    mixer.PlaySound(handle, false);
    std::vector<int16_t> out = Pull(mixer, 50);
    EXPECT_EQ(out[0], c.expected) << c.volume;
    // At volume 0 the sound is silent but still advances. After 50 of its 100 frames it is still
    // playing, and it ends on the next 50.
    EXPECT_TRUE(mixer.SoundPlaying(handle)) << c.volume;
    Pull(mixer, 50);
    EXPECT_FALSE(mixer.SoundPlaying(handle)) << c.volume;
  }
}

TEST(Mixer, SoundsAddUpAndClipAtFullScale) {
  AudioMixer mixer;
  platform::PcmSound loud;
  loud.channels = 1;
  loud.rate = 44100;
  loud.samples.assign(10, -30000);
  int a = mixer.AddSound(loud);
  int b = mixer.AddSound(loud);
  int c = mixer.AddSound(Ramp(10, 1));
  for (int h : {a, b, c}) mixer.PlaySound(h, false);
  std::vector<int16_t> out = Pull(mixer, 10);
  // Two samples of -30000 plus the ramp's 0 sum to -60000, which clips to the int16 minimum
  // instead of wrapping.
  EXPECT_EQ(out[0], -32768);
  mixer.SetSoundVolume(a, 0);
  mixer.SetSoundVolume(b, 0);
  mixer.PlaySound(c, false);
  out = Pull(mixer, 10);
  // Only the replayed ramp sounds here, so frame 5 holds its fifth step, which is 5.
  EXPECT_EQ(out[5 * 2], 5);
}

// At 22050 Hz, each source sample spans two 44100 Hz output frames. The odd frames are
// interpolated, so 100 samples last 200 output frames.
TEST(Mixer, OtherRatesAreResampledAndLastAsLong) {
  AudioMixer mixer;
  int handle = mixer.AddSound(Ramp(100, 200, 1, 22050));
  mixer.PlaySound(handle, false);
  std::vector<int16_t> out = Pull(mixer, 199);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1 * 2], 100);  // halfway between the first two samples
  EXPECT_EQ(out[2 * 2], 200);
  // Frame 198 is the last source sample, 99 * 200. After 199 frames one output frame remains,
  // which is why the sound is still playing.
  EXPECT_EQ(out[198 * 2], 99 * 200);
  EXPECT_TRUE(mixer.SoundPlaying(handle));
  Pull(mixer, 2);
  EXPECT_FALSE(mixer.SoundPlaying(handle));
}

TEST(Mixer, StaleAndInvalidHandlesDoNothing) {
  AudioMixer mixer;
  int first = mixer.AddSound(Ramp(10, 1));
  mixer.DeleteSound(first);
  int second = mixer.AddSound(Ramp(10, 1));  // takes the freed slot
  // The freed slot is reused under a different handle value, so the old handle is rejected instead
  // of reaching the new sound.
  ASSERT_NE(first, second);
  EXPECT_FALSE(mixer.PlaySound(first, false));
  mixer.SetSoundVolume(first, 0);
  mixer.DeleteSound(first);
  // The volume change and delete through the stale handle above left the new sound at its default
  // volume and still counted.
  EXPECT_EQ(mixer.SoundVolume(second), 255);
  EXPECT_EQ(mixer.SoundCount(), 1);
  // Negative handles and a far out-of-range one are all refused. SoundVolume reports -1 for them,
  // and DeleteSound ignores them.
  for (int bad : {-1, -1000, 0x3FFFFFFF}) {
    EXPECT_FALSE(mixer.PlaySound(bad, true));
    EXPECT_FALSE(mixer.SoundPlaying(bad));
    EXPECT_EQ(mixer.SoundVolume(bad), -1);
    mixer.DeleteSound(bad);
  }
  platform::PcmSound empty;
  empty.channels = 1;
  empty.rate = 44100;
  // A sound with no samples is refused, as is a sound with six channels.
  EXPECT_EQ(mixer.AddSound(empty), -1);
  platform::PcmSound surround = Ramp(10, 1);
  surround.channels = 6;
  EXPECT_EQ(mixer.AddSound(surround), -1);
}

TEST(Mixer, HandlesRunOutAndComeBack) {
  AudioMixer mixer;
  std::vector<int> handles;
  // Every one of the kMaxSounds slots must be fillable before the next add fails with -1.
  for (int i = 0; i < AudioMixer::kMaxSounds; ++i) handles.push_back(mixer.AddSound(Ramp(2, 1)));
  EXPECT_EQ(mixer.AddSound(Ramp(2, 1)), -1);
  // Freeing any one slot, here index 17, must make room for exactly one more add.
  mixer.DeleteSound(handles[17]);
  EXPECT_GE(mixer.AddSound(Ramp(2, 1)), 0);
}

// Encodes frames as interleaved little-endian 16-bit samples, left then right, as the stream
// buffer takes them.
std::vector<uint8_t> StereoBytes(int frames, int16_t left, int16_t right) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < frames; ++i) {
    for (int16_t v : {left, right}) {
      bytes.push_back(static_cast<uint8_t>(v & 0xFF));
      bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
  }
  return bytes;
}

TEST(MixerStream, RingPlaysLoopingWithCursorAndWrappedWrites) {
  AudioMixer mixer;
  platform::StreamFormat format{2, 44100};
  // A stereo 16-bit frame is 4 bytes, so 400 bytes hold 100 frames.
  int stream = mixer.CreateStreamBuffer(400, format);  // 100 frames
  ASSERT_GE(stream, 0);
  // 20 frames written at frame 90 wrap to the start.
  std::vector<uint8_t> block = StereoBytes(20, 1000, -1000);
  // Byte 360 is frame 90. The 80-byte block fills frames 90 to 99 and then 0 to 9.
  ASSERT_TRUE(mixer.WriteStreamBuffer(stream, 360, block.data(), static_cast<int>(block.size())));
  // 101 frames (404 bytes) are more than the whole ring, so the write is refused.
  EXPECT_FALSE(mixer.WriteStreamBuffer(stream, 0, StereoBytes(101, 0, 0).data(), 404));
  mixer.PlayStreamBuffer(stream, true);
  std::vector<int16_t> out = Pull(mixer, 150);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[9 * 2 + 1], -1000);
  EXPECT_EQ(out[10 * 2], 0);
  // Frames 100 to 109 of the output replay ring frames 0 to 9, which is why frame 109 sounds and
  // frame 110 is silent again.
  EXPECT_EQ(out[90 * 2], 1000);
  EXPECT_EQ(out[109 * 2], 1000);
  EXPECT_EQ(out[110 * 2], 0);
  // 150 frames mod 100 leaves the cursor at frame 50, which is byte 200.
  EXPECT_EQ(mixer.StreamPlayCursor(stream), 50 * 4);
  mixer.StopStreamBuffer(stream);
  EXPECT_FALSE(mixer.StreamBufferPlaying(stream));
  // It glides to silence before it holds (see mixer_pause_test.cpp), then holds its place.
  Pull(mixer, AudioMixer::kGlideFrames);
  const int held = mixer.StreamPlayCursor(stream);
  Pull(mixer, 10);
  EXPECT_EQ(mixer.StreamPlayCursor(stream), held);
}

TEST(MixerStream, OnceStopsAtTheEndAndVolumeIsInHundredthsOfDecibels) {
  AudioMixer mixer;
  // 40 bytes at 2 bytes per mono frame make 20 frames.
  int stream = mixer.CreateStreamBuffer(40, {1, 44100});  // 20 mono frames
  std::vector<uint8_t> loud;
  for (int i = 0; i < 20; ++i) loud.insert(loud.end(), {0x00, 0x40});  // 16384
  mixer.WriteStreamBuffer(stream, 0, loud.data(), 40);
  // -602 hundredths of a decibel is -6.02 dB, which roughly halves the amplitude: 16384 becomes
  // about 8192.
  mixer.SetStreamVolume(stream, -602);  // about half
  mixer.PlayStreamBuffer(stream, false);
  std::vector<int16_t> out = Pull(mixer, 30);
  EXPECT_NEAR(out[0], 8192, 10);
  // Mono stream data is sent to both sides equally.
  EXPECT_EQ(out[0], out[1]);
  EXPECT_EQ(out[20 * 2], 0);
  EXPECT_FALSE(mixer.StreamBufferPlaying(stream));
  // -10000 is silent, yet the looping buffer still counts as playing.
  mixer.SetStreamVolume(stream, -10000);
  mixer.PlayStreamBuffer(stream, true);
  out = Pull(mixer, 5);
  EXPECT_EQ(out[0], 0);
  EXPECT_TRUE(mixer.StreamBufferPlaying(stream));
  mixer.ReleaseStreamBuffer(stream);
  EXPECT_FALSE(mixer.StreamBufferPlaying(stream));
  EXPECT_EQ(mixer.StreamPlayCursor(stream), -1);
  // 3 bytes is less than one 4-byte stereo frame. Three channels are refused as well.
  EXPECT_EQ(mixer.CreateStreamBuffer(3, {2, 44100}), -1);
  EXPECT_EQ(mixer.CreateStreamBuffer(400, {3, 44100}), -1);
}

TEST(HeadlessSink, ConsumesSoundAtTheRealRateAsFramesPass) {
  platform::HeadlessPlatform headless;
  ASSERT_TRUE(headless.Init({}));
  AudioMixer& mixer = headless.audio();
  // Half a second of sound: 30 frames at 60 Hz.
  int handle = mixer.AddSound(Ramp(22050, 1));
  mixer.PlaySound(handle, false);
  // Present advances the virtual clock, but with audio not open nothing consumes the sound.
  for (int i = 0; i < 29; ++i) headless.Present();
  EXPECT_TRUE(mixer.SoundPlaying(handle)) << "not open: nothing is consumed";
  ASSERT_TRUE(headless.OpenAudio());
  int64_t consumed = 0;
  bool heard = false;
  headless.SetAudioObserver([&](int64_t, const int16_t* samples, int frames) {
    consumed += frames;
    for (int i = 0; i < frames * 2; ++i) heard = heard || samples[i] != 0;
  });
  for (int i = 0; i < 29; ++i) headless.Present();
  EXPECT_TRUE(mixer.SoundPlaying(handle));
  // At 60 Hz each Present passes 44100 / 60 = 735 frames, so 29 of them consume 21315 of the
  // 22050.
  EXPECT_EQ(consumed, 29 * 735);
  // 20 ms is 882 frames at 44100 Hz, more than the 735 left, so the sound must end during the
  // sleep.
  headless.SleepMs(20);
  EXPECT_FALSE(mixer.SoundPlaying(handle));
  EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace tova

namespace tova {
namespace {

// The SDL device pulls the mixer from its own thread while this thread sets parameters. The
// dummy driver consumes at the real rate without hardware; the test is skipped where even that
// cannot open.
TEST(SdlAudioDevice, PullsTheMixerAtTheRealRate) {
  // The last argument is 0, so an SDL_AUDIODRIVER already set in the environment is kept.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<platform::Platform> sdl = platform::MakeSdlPlatform();
  if (!sdl->OpenAudio()) GTEST_SKIP() << "no audio device";
  AudioMixer& mixer = sdl->audio();
  int handle = mixer.AddSound(test::Ramp(4410, 1));  // 100 ms
  mixer.PlaySound(handle, false);
  // This polls for up to one second on a 100 ms sound. Changing the volume each turn exercises
  // setting parameters while the device thread is mixing.
  for (int i = 0; i < 200 && mixer.SoundPlaying(handle); ++i) {
    mixer.SetSoundVolume(handle, i % 256);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(mixer.SoundPlaying(handle));
  sdl->CloseAudio();
  // The handle survives CloseAudio and can be started again. The 150 ms wait is longer than the
  // sound would take if anything still pulled it.
  EXPECT_TRUE(mixer.PlaySound(handle, false));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(mixer.SoundPlaying(handle)) << "closed: nothing pulls any more";
}

}  // namespace
}  // namespace tova

namespace tova {
namespace {

// No usable device (here a driver name that does not exist): the SDL backend still opens its
// output, as a silent clock that the engine thread pulls as real time passes, so a sound ends
// after its length (and waits on it end), and a long sound is decoded ahead as it plays.
TEST(SdlAudioDevice, WithoutADeviceSoundsRunOnASilentClock) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // getenv's pointer may be invalidated by the setenv that follows, so the value is copied before
  // being overwritten.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::unique_ptr<platform::Platform> sdl = platform::MakeSdlPlatform();
  ASSERT_TRUE(sdl->OpenAudio());
  AudioMixer& mixer = sdl->audio();
  // 13230 frames at 44100 Hz is 300 ms.
  int handle = mixer.AddSound(test::Ramp(13230, 1));  // 300 ms
  mixer.PlaySound(handle, false);
  const int64_t start = sdl->NowMs();
  int64_t ended = -1;
  // This polls every 10 ms, giving up after 3 s, and records when the sound stopped playing.
  while (ended < 0 && sdl->NowMs() - start < 3000) {
    sdl->SleepMs(10);
    if (!mixer.SoundPlaying(handle)) ended = sdl->NowMs() - start;
  }
  EXPECT_GE(ended, 290);
  EXPECT_LT(ended, 1000);
  sdl->CloseAudio();
  // Restores the driver setting, so later tests in the same process see the environment as it was.
  if (previous != nullptr) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace tova
