// The sound channels: the volume model, music, voice and effect channels, loop slots and their
// fades, play-once slots, and the frame service.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/sound_state.h"
#include "platform/line_log.h"
#include "platform/ogg_encode.h"
#include "sound_fixture.h"

namespace tova {
namespace {

using test::SoundFixture;

// The mapped volume depends on the engine volume and the master (g[90]). The two enter
// symmetrically in the 128/255 and 255/128 cases. Inputs clamp to the range 0 to 255, and small
// products round down to 0.
TEST(SoundVolume, CurveOfEngineVolumeAndMaster) {
  Engine engine;
  engine.sound.windowActive = 1;
  struct Case {
    int volume, master, expected;
  };
  const Case cases[] = {
      {255, 255, 255}, {0, 255, 0},   {128, 255, 20}, {255, 128, 20}, {8, 255, 0},
      {16, 255, 1},    {200, 200, 35}, {300, 255, 255}, {-20, 255, 0},
  };
  for (const Case& c : cases) {
    engine.vars.g[90] = c.master;
    EXPECT_EQ(MapVolume(engine, c.volume), c.expected) << c.volume << " x " << c.master;
  }
  engine.vars.g[90] = 255;
  // Both the panic screen and an inactive window force the result to 0, whatever the volumes are.
  engine.state.systemScreen = kScreenPanic;
  EXPECT_EQ(MapVolume(engine, 255), 0);
  engine.state.systemScreen = kScreenNone;
  engine.sound.windowActive = 0;
  EXPECT_EQ(MapVolume(engine, 255), 0);
}

TEST(SoundVolume, VoiceGroupsAndCharacterVolumesByName) {
  Engine engine;
  // g[10] to g[13] are the per-group character volumes. Names that match no group get 256.
  for (int i = 0; i < 4; ++i) engine.vars.g[10 + i] = 100 + i;
  struct Case {
    const char* name;
    int muteVar;  // the group mute that silences it, 0 = none
    int volume;
  };
  // The group codes are found anywhere in the name, and matching is case sensitive. "vf01" and
  // "VFAT_TESTX" match nothing. g[70] to g[73] are the group mutes.
  const Case cases[] = {
      {"XVF01_1", 70, 100}, {"VFAT04A", 71, 101}, {"VFAT_TEST", 71, 101}, {"A_VF02", 72, 102},
      {"VF03", 73, 103},    {"VFAT05", 73, 103},  {"VFAT13Z", 73, 103},   {"vf01", 0, 256},
      {"VFAT_TESTX", 0, 256}, {"SE1", 0, 256},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterVoiceVolume(engine, c.name), c.volume) << c.name;
    for (int mute = 70; mute <= 73; ++mute) {
      engine.vars.g[mute] = 1;
      EXPECT_EQ(VoiceGroupMuted(engine, c.name), mute == c.muteVar) << c.name << " G" << mute;
      engine.vars.g[mute] = 0;
    }
  }
  // VF01 is tested first: a name of two groups follows the first.
  engine.vars.g[72] = 1;
  // g[72] mutes VF02, but this name matches VF01 first, so it is not muted.
  EXPECT_FALSE(VoiceGroupMuted(engine, "VF01VF02"));
}

TEST_F(SoundFixture, StartUpRestoresZeroedVolumesAndFollowsTheEffectVolume) {
  Engine& e = *engine;
  EXPECT_EQ(e.vars.g[90], 255);
  EXPECT_EQ(e.vars.g[10], 256);
  // With all five volumes zeroed, InitSound restores them from the configured defaults. g[93]
  // takes defaultVolumes[3], and with loopEffectFollowsEffect set, g[94] copies it.
  e.vars.g[90] = 0, e.vars.g[91] = 0, e.vars.g[92] = 0, e.vars.g[93] = 0, e.vars.g[94] = 0;
  // A non-default per-character volume, used to show that the restore leaves it alone.
  e.vars.g[11] = 7;
  e.config.defaultVolumes[3] = 99;
  e.config.loopEffectFollowsEffect = 1;
  ASSERT_TRUE(InitSound(e));
  EXPECT_EQ(e.vars.g[93], 99);
  EXPECT_EQ(e.vars.g[94], 99);
  EXPECT_EQ(e.vars.g[10], 256) << "one volume set: the per-character volumes stay";
  EXPECT_EQ(e.vars.g[11], 7);
}

TEST_F(SoundFixture, MusicPlaysLoopsFromItsLoopStartAndIsNotRestarted) {
  Engine& e = *engine;
  PlayBgm(e, 1);
  const int handle = e.sound.bgmHandle;
  ASSERT_GE(handle, 0);
  EXPECT_EQ(e.vars.s[808], 1);
  // 10000 is the first sample of piece 1 at full volume. Asking for the same piece again keeps the
  // same handle instead of restarting it.
  EXPECT_EQ(NextSample(), 10000);
  PlayBgm(e, 1);
  EXPECT_EQ(e.sound.bgmHandle, handle);
  // 130 frames at 60 Hz is past the 120 frames of a two-second piece.
  Frames(130);  // past its two seconds: still looping
  EXPECT_TRUE(mixer().SoundPlaying(handle));
  PlayBgm(e, 0);
  EXPECT_EQ(e.sound.bgmHandle, -1);
  EXPECT_EQ(e.vars.s[808], 0);
  EXPECT_EQ(mixer().SoundCount(), 0);

  // s[808] records the requested piece even when it cannot play, whether because it is missing or
  // because music is switched off (g[95]).
  PlayBgm(e, 7);  // missing: silent, but recorded
  EXPECT_EQ(e.sound.bgmHandle, -1);
  EXPECT_EQ(e.vars.s[808], 7);
  e.vars.g[95] = 1;  // music off
  PlayBgm(e, 1);
  EXPECT_EQ(e.sound.bgmHandle, -1);
  EXPECT_EQ(e.vars.s[808], 1);
}

// The library-mode music (Ogg) pauses through the mixer as the engine-format stream does; a new
// piece or a stop ends the pause, and without a sound device nothing pauses.
TEST_F(SoundFixture, MusicPausesAndResumesThroughTheChannel) {
  Engine& e = *engine;
  PauseBgm(e);  // no music: nothing to pause
  EXPECT_FALSE(BgmPaused(e));
  PlayBgm(e, 1);
  const int handle = e.sound.bgmHandle;
  ASSERT_GE(handle, 0);
  PauseBgm(e);
  EXPECT_TRUE(BgmPaused(e));
  EXPECT_TRUE(mixer().SoundPaused(handle));
  Frames(10);
  EXPECT_TRUE(mixer().SoundPaused(handle)) << "the frame service must not restart paused music";
  ResumeBgm(e);
  EXPECT_FALSE(BgmPaused(e));
  EXPECT_TRUE(mixer().SoundPlaying(handle));
  PauseBgm(e);
  PlayBgm(e, 1);  // the same piece asked for again goes on where it was
  EXPECT_FALSE(BgmPaused(e));
  EXPECT_EQ(e.sound.bgmHandle, handle);
  EXPECT_TRUE(mixer().SoundPlaying(handle));
  PauseBgm(e);
  PlayBgm(e, 2);
  EXPECT_FALSE(BgmPaused(e));
  PauseBgm(e);
  PlayBgm(e, 0);
  EXPECT_FALSE(BgmPaused(e));

  // With the device marked not ready, PauseBgm has nothing to pause, and ResumeBgm must accept
  // that state.
  e.sound.ready = false;  // no device at all
  PlayBgm(e, 1);
  PauseBgm(e);
  EXPECT_FALSE(BgmPaused(e));
  ResumeBgm(e);
}

TEST_F(SoundFixture, MusicOnceWhenTheStaffRollAsks) {
  // s[17] asks for play-once. 121 frames pass the piece's two seconds without it looping.
  engine->vars.s[17] = 1;
  PlayBgm(*engine, 1);
  Frames(121);
  EXPECT_FALSE(mixer().SoundPlaying(engine->sound.bgmHandle));
}

TEST_F(SoundFixture, MusicFadeTakesItsFramesAndHoldsTheLoopFades) {
  Engine& e = *engine;
  PlayBgm(e, 1);
  FadeInLoopEffect(e, "LOOP1", 0, 2);
  // s[808] clears as soon as the fade begins. The handle is held until the fade's 100th frame.
  FadeOutBgm(e, 30);
  EXPECT_EQ(e.vars.s[808], 0);
  Frames(50);
  // The loop fade for slot 2 has not stepped, so its level stays 0 until the music fade ends.
  EXPECT_EQ(e.sound.loopLevels[2], 0) << "loop fades wait while the music fades";
  EXPECT_LT(mixer().SoundVolume(e.sound.bgmHandle), 255);
  Frames(49);
  EXPECT_GE(e.sound.bgmHandle, 0);
  Frames(1);  // the fade ends, and the loop fades go on in the same frame
  EXPECT_EQ(e.sound.bgmHandle, -1);
  // In the frame where the music is released, the loop fade takes its first 1985 step.
  EXPECT_EQ(e.sound.loopLevels[2], 1985);
}

// As in the engine-format mode: a fade that would never end stops the music at once.
TEST_F(SoundFixture, AFadeSpeedOfZeroOrLessStopsTheMusicAtOnce) {
  Engine& e = *engine;
  for (int speed : {0, -5}) {
    PlayBgm(e, 1);
    Frames(2);
    FadeOutBgm(e, speed);
    EXPECT_EQ(e.vars.s[808], 0) << speed;
    EXPECT_EQ(e.sound.bgmHandle, -1) << speed;
    Frames(1);
    // The music is released in FadeOutBgm itself, so one frame later the mix is silent.
    EXPECT_EQ(NextSample(), 0) << speed;
  }
}

// Long music is read from its archive as it plays; when the archive cannot be read on part-way
// (cut short under it), the music channel reports it and goes silent, rather than looping a
// shorter piece.
TEST_F(SoundFixture, MusicThatBreaksOffPartWayIsReportedAndReleased) {
  // Captures the log lines so the test can check that the failure is reported exactly once.
  struct Log : platform::LineLog {
    std::vector<std::string> lines;
    void WriteLine(const std::string& utf8) override { lines.push_back(utf8); }
  } log;
  Engine& e = *engine;
  e.script.log = &log;
  const std::string path = folder.path() + "/tv_ogm.tva";
  // 20 seconds of stereo 44100 Hz tone, so the piece is long enough to be read from the archive
  // while it plays.
  std::vector<uint8_t> ogg = *platform::EncodeOgg(test::Tone(44100 * 20, 2, 44100, 300, 10000), 2, 44100, 0.3f, nullptr);
  test::WriteArchive(path, OggMusicArchiveLayout(), {{"BGM02", ogg}});
  e.archives.oggMusic = ReadFileTable(path, ArchiveKind::Plain);
  PlayBgm(e, 2);
  ASSERT_GE(e.sound.bgmHandle, 0);
  // Truncating by half the Ogg size after playback starts keeps the opening readable but cuts off
  // data later in the piece.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - ogg.size() / 2);
  int frames = 0;
  // Each frame decodes ahead and then advances, for up to 20 seconds or until the channel releases
  // the handle.
  for (; frames < 60 * 20 && e.sound.bgmHandle >= 0; ++frames) {
    DecodeSoundAhead(e);
    Frames(1);
  }
  EXPECT_EQ(e.sound.bgmHandle, -1);
  // The break must be noticed and the music released well before the 20-second piece would end.
  EXPECT_LT(frames, 60 * 15);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("MUSIC: BGM02 が途中で壊れている"), std::string::npos) << log.lines[0];
  e.script.log = nullptr;
}

TEST_F(SoundFixture, VoicePlaysOnceAndTheAlternateNameComesFirst) {
  Engine& e = *engine;
  PlayVoice(e, "ABC");
  EXPECT_EQ(NextSample(), 6000);
  EXPECT_TRUE(IsVoicePlaying(e));
  // With s[6] set, the alternate entry is tried first, so 7000 plays instead of 6000.
  e.vars.s[6] = 1;
  PlayVoice(e, "ABC");
  EXPECT_EQ(NextSample(), 7000);
  PlayVoice(e, "SE1");  // no SE1X; voices also look in effect archive 1
  EXPECT_EQ(NextSample(), 1000);
  // The voice channel holds one sound, so each new voice replaces the previous one.
  EXPECT_EQ(mixer().SoundCount(), 1);
  PlayVoice(e, "NOWHERE");
  EXPECT_EQ(e.sound.voiceHandle, -1);
  PlayVoice(e, "SECOND");
  EXPECT_EQ(NextSample(), 9500);
  // g[59] skips the second voice archive, so "SECOND" is not found anywhere else and nothing
  // plays.
  e.vars.g[59] = 1;  // skip the second voice archive
  PlayVoice(e, "SECOND");
  EXPECT_EQ(e.sound.voiceHandle, -1);
  PlayVoice(e, "ABC");
  // An empty name stops the current voice.
  PlayVoice(e, "");
  EXPECT_FALSE(IsVoicePlaying(e));
}

TEST_F(SoundFixture, VoiceVolumeTakesTheCharacterVolume) {
  engine->vars.g[12] = 128;
  PlayVoice(*engine, "V_VF02_001");
  // g[12] is the VF02 volume. 128 with the master at 255 maps to 20, the same as MapVolume(128) at
  // full master.
  EXPECT_EQ(mixer().SoundVolume(engine->sound.voiceHandle), 20);
}

TEST_F(SoundFixture, MutedVoiceGroupSilencesCvButNotMulti) {
  Engine& e = *engine;
  PlayVoice(e, "ABC");
  e.vars.g[72] = 1;
  PlayVoice(e, "V_VF02_001");
  // The muted request is dropped before anything stops, so "ABC" keeps sounding.
  EXPECT_EQ(NextSample(), 6000) << "a muted voice leaves the playing one alone";
  PlayOneShotEffect(e, "V_VF02_001");
  // One-shot effects ignore the voice group mutes, so the two sounds add up to 14000.
  EXPECT_EQ(NextSample(), 6000 + 8000);
}

TEST_F(SoundFixture, EffectChannelStopsAndFadesOut) {
  Engine& e = *engine;
  PlayEffect(e, "BROKEN");  // does not decode: reported, silent
  EXPECT_EQ(e.sound.effectHandle, -1);
  PlayEffect(e, "SE1");
  EXPECT_TRUE(IsEffectPlaying(e));
  const int64_t before = headless.NowMs();
  FadeStopEffect(e);
  // The fade stops the effect synchronously. On the headless clock it takes 33 steps of 1 ms each
  // before returning.
  EXPECT_EQ(headless.NowMs() - before, 33) << "33 steps of 1 ms";
  EXPECT_EQ(e.sound.effectHandle, -1);
  PlayEffect(e, "SE1");
  // g[97] switches effects off. New effect requests are ignored, but SE1, already playing,
  // continues.
  e.vars.g[97] = 1;
  PlayEffect(e, "SHORT");
  EXPECT_EQ(NextSample(), 1000) << "effects off: the request is ignored";
  StopEffect(e);
  EXPECT_FALSE(IsEffectPlaying(e));
}

TEST_F(SoundFixture, InterfaceSoundIsDroppedWhileThePreviousPlays) {
  Engine& e = *engine;
  PlaySystemEffect(e, 1);
  const int first = e.sound.systemEffectHandle;
  ASSERT_GE(first, 0);
  Frames(10);
  PlaySystemEffect(e, 1);
  EXPECT_EQ(e.sound.systemEffectHandle, first);
  // 10 + 25 = 35 frames, past the 30 frames of the half-second sound, so a new request starts a
  // new sound.
  Frames(25);  // its half second is over
  PlaySystemEffect(e, 1);
  EXPECT_NE(e.sound.systemEffectHandle, first);
  e.vars.g[97] = 1;
  Frames(31);
  PlaySystemEffect(e, 1);  // no off setting applies
  EXPECT_TRUE(mixer().SoundPlaying(e.sound.systemEffectHandle));
}

TEST_F(SoundFixture, NinthOneShotCutsOffSlotZeroAndFinishedSlotsAreFreed) {
  Engine& e = *engine;
  for (int i = 0; i < 8; ++i) PlayOneShotEffect(e, "LOOP1");
  const int first = e.sound.oneShotHandles[0];
  const int second = e.sound.oneShotHandles[1];
  // All eight slots are busy, so the new sound goes into slot 0 and stops what was there. Slot 1
  // is untouched.
  PlayOneShotEffect(e, "SHORT");
  EXPECT_NE(e.sound.oneShotHandles[0], first);
  EXPECT_FALSE(mixer().SoundPlaying(first));
  EXPECT_EQ(e.sound.oneShotHandles[1], second);
  // Two frames cover SHORT's 10 ms, and the frame service frees the finished slot back to -1.
  Frames(2);  // SHORT lasts 10 ms
  EXPECT_EQ(e.sound.oneShotHandles[0], -1);
  EXPECT_EQ(e.sound.oneShotHandles[1], second);
  // A name that is not found leaves the freed slot empty.
  PlayOneShotEffect(e, "NOWHERE");
  EXPECT_EQ(e.sound.oneShotHandles[0], -1);
}

TEST_F(SoundFixture, LoopEffectSlotsPlayStopAndRemember) {
  Engine& e = *engine;
  PlayLoopEffect(e, "LOOP1", 3);
  PlayLoopEffect(e, "LOOP2", 5);
  EXPECT_EQ(e.sound.lastLoopEffectName, "LOOP2");
  // LOOP1 (2000) and LOOP2 (3000) at full level sum to 5000.
  EXPECT_EQ(NextSample(), 5000);
  Frames(80);  // longer than the sounds: they loop
  EXPECT_TRUE(mixer().SoundPlaying(e.sound.loopHandles[3]));
  // Slot 9 is outside the slots, so nothing is added and the count stays at 2.
  PlayLoopEffect(e, "LOOP1", 9);  // no such slot
  EXPECT_EQ(mixer().SoundCount(), 2);
  StopLoopEffect(e, 3);
  EXPECT_EQ(e.sound.loopHandles[3], -1);
  EXPECT_GE(e.sound.loopHandles[5], 0);
  // Stopping a slot clears the remembered name, even though slot 5 still plays.
  EXPECT_EQ(e.sound.lastLoopEffectName, "");
  PlayLoopEffect(e, "LOOP1", 1);
  // An empty name stops every slot, whatever slot number is given.
  PlayLoopEffect(e, "", 0);  // empty: every slot stops
  for (int handle : e.sound.loopHandles) EXPECT_EQ(handle, -1);
  PlayLoopEffect(e, "NOWHERE", 2);
  EXPECT_EQ(e.sound.loopHandles[2], -1);
  // g[98] switches loop effects off, so requests leave the slot empty.
  e.vars.g[98] = 1;
  PlayLoopEffect(e, "LOOP1", 2);
  EXPECT_EQ(e.sound.loopHandles[2], -1);
}

TEST_F(SoundFixture, LoopFadeInReachesFullLevelAfterItsFrames) {
  Engine& e = *engine;
  // A fade-in starts at level 0 and adds loopSteps each frame. The step is the full level divided
  // over 33 frames, which is 1985.
  FadeInLoopEffect(e, "LOOP1", 0, 4);  // 2000 / 60 = 33 frames
  EXPECT_EQ(e.sound.loopSteps[4], 1985);
  EXPECT_EQ(NextSample(), 0);
  // After 32 frames the level is 32 * 1985.
  Frames(32);
  EXPECT_EQ(e.sound.loopLevels[4], 32 * 1985);
  Frames(1);
  EXPECT_EQ(e.sound.loopLevels[4], 33 * 1985) << "just short of full: one more frame caps it";
  Frames(1);
  // Once the level reaches the cap, the step is cleared so the service stops changing it.
  EXPECT_EQ(e.sound.loopLevels[4], kFullLoopLevel);
  EXPECT_EQ(e.sound.loopSteps[4], 0);
  EXPECT_EQ(NextSample(), 2000);
}

TEST_F(SoundFixture, LoopFadeOutReleasesOrSilencesWhenTooShort) {
  Engine& e = *engine;
  PlayLoopEffect(e, "LOOP1", 1);
  PlayLoopEffect(e, "LOOP2", 2);
  // 500 ms / 60 truncates to 8 frames, so each frame removes an eighth of the full level.
  FadeOutLoopEffect(e, 500, 1);  // 8 frames
  EXPECT_EQ(e.sound.loopSteps[1], -kFullLoopLevel / 8);
  // 10 / 60 is 0 frames. The level drops to 0 at the next frame, but unlike a completed fade-out,
  // the slot keeps its handle.
  FadeOutLoopEffect(e, 10, 2);  // shorter than a frame: silent at once, still held
  Frames(1);
  EXPECT_EQ(e.sound.loopLevels[2], 0);
  EXPECT_GE(e.sound.loopHandles[2], 0);
  EXPECT_EQ(mixer().SoundVolume(e.sound.loopHandles[2]), 0);
  // The eight-frame fade-out completes and releases slot 1's sound.
  Frames(8);
  EXPECT_EQ(e.sound.loopHandles[1], -1);
  StopLoopEffect(e, 2);
  EXPECT_EQ(e.sound.loopHandles[2], -1);
  EXPECT_EQ(mixer().SoundCount(), 0);
}

TEST_F(SoundFixture, CrossFadesAlternateBetweenSlotsZeroAndOne) {
  Engine& e = *engine;
  // 1000 / 60 gives 16 frames. The first cross-fade flips the toggle and fades into slot 1.
  CrossFadeLoopEffect(e, "LOOP1", 1000);  // 16 frames
  EXPECT_GE(e.sound.loopHandles[1], 0);
  EXPECT_EQ(e.sound.crossFadeToggle, 1);
  Frames(16);
  EXPECT_EQ(e.sound.loopLevels[1], kFullLoopLevel);
  // The next cross-fade fades into slot 0 and fades slot 1 out over the same length.
  CrossFadeLoopEffect(e, "LOOP2", 1000);
  EXPECT_EQ(e.sound.crossFadeToggle, 0);
  EXPECT_LT(e.sound.loopSteps[1], 0);
  EXPECT_GT(e.sound.loopSteps[0], 0);
  EXPECT_EQ(e.sound.lastLoopEffectName, "LOOP2");
  Frames(17);
  EXPECT_EQ(e.sound.loopHandles[1], -1);
  // After the 16-frame fade-out and one more frame, slot 1 is released. Only LOOP2 (3000) remains,
  // in slot 0, at full level.
  EXPECT_EQ(NextSample(), 3000);
}

TEST_F(SoundFixture, LoopEffectsDuckWhileAVoicePlays) {
  Engine& e = *engine;
  PlayLoopEffect(e, "LOOP1", 0);
  // With s[2] nonzero, a playing voice lowers the loop effects. Once the voice stops, they return
  // to full on the next frame.
  e.vars.s[2] = 5;
  PlayVoice(e, "ABC");
  Frames(1);
  EXPECT_EQ(mixer().SoundVolume(e.sound.loopHandles[0]), 20);  // the curve at 127
  StopVoice(e);
  Frames(1);
  EXPECT_EQ(mixer().SoundVolume(e.sound.loopHandles[0]), 255);
}

TEST_F(SoundFixture, WindowFocusSilencesAtOnceAndReturnsOverMasterMillisecondsWithoutHoldingAFrame) {
  Engine& e = *engine;
  // g[57] is cleared so that gaining the window starts a rise. The master is 200, so the rise
  // takes 200 ms, one step per millisecond.
  e.vars.g[57] = 0;
  e.vars.g[90] = 200;
  ASSERT_TRUE(InitSound(e));
  PlayLoopEffect(e, "LOOP1", 0);
  const int loop = e.sound.loopHandles[0];
  // Regaining the window (the first frame too) starts a rise from silence, a step per
  // millisecond, followed frame by frame: no frame waits for it.
  auto riseFrom = [&](int64_t& spent) {
    int64_t before = headless.NowMs();
    UpdateSound(e);
    spent = headless.NowMs() - before;
  };
  int64_t spent = 0;
  riseFrom(spent);
  // UpdateSound must return at once. It only notes the rise, leaving the volume at 0.
  EXPECT_LT(spent, 2);
  EXPECT_EQ(mixer().SoundVolume(loop), 0);
  EXPECT_EQ(e.vars.g[90], 200) << "the setting itself never changes";
  headless.SleepMs(100);
  UpdateSound(e);
  // After 100 of the 200 ms, the loop volume lies strictly between silence and its final 70.
  const int halfway = mixer().SoundVolume(loop);
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 70);
  // A voice started during the rise rises with everything else.
  PlayVoice(e, "ABC");
  EXPECT_LT(mixer().SoundVolume(e.sound.voiceHandle), 255);
  headless.SleepMs(100);
  UpdateSound(e);
  // After 200 ms, the rise is complete. The loop effect at master 200 maps to 70, and
  // masterRiseStartMs returns to -1.
  EXPECT_EQ(mixer().SoundVolume(loop), 70);
  // The voice ends at full character volume (256 * 255 / 256 = 255) mapped through the curve.
  EXPECT_EQ(mixer().SoundVolume(e.sound.voiceHandle), MapVolume(e, 256 * 255 / 256));
  EXPECT_EQ(e.sound.masterRiseStartMs, -1);

  // Losing the window silences everything on the next update, and MapVolume reports 0 while
  // inactive.
  headless.SetActive(false);
  riseFrom(spent);
  EXPECT_LT(spent, 2);
  EXPECT_EQ(mixer().SoundVolume(loop), 0);
  EXPECT_EQ(MapVolume(e, 255), 0);
  headless.SetActive(true);
  riseFrom(spent);
  EXPECT_LT(spent, 2);
  EXPECT_EQ(mixer().SoundVolume(loop), 0);
  // 14 frames of 16 ms is 224 ms, past the 200 ms rise, so the volume is back at 70.
  for (int frame = 0; frame < 14; ++frame) {
    headless.SleepMs(16);
    UpdateSound(e);
  }
  EXPECT_EQ(mixer().SoundVolume(loop), 70);
}

TEST_F(SoundFixture, SceneResetStopsEverythingAndALoadRestartsTheSavedSound) {
  Engine& e = *engine;
  PlayBgm(e, 1);
  PlayVoice(e, "ABC");
  PlayEffect(e, "SE1");
  PlayLoopEffect(e, "LOOP1", 2);
  // StopAllSound releases every sound and clears the recorded piece.
  StopAllSound(e);
  EXPECT_EQ(mixer().SoundCount(), 0);
  EXPECT_EQ(e.vars.s[808], 0);
  // Restoring piece 1 and "LOOP2" restarts the music and puts the loop in slot 0. Their first
  // samples sum to 13000.
  RestoreSound(e, 1, "LOOP2");
  EXPECT_GE(e.sound.bgmHandle, 0);
  EXPECT_GE(e.sound.loopHandles[0], 0);
  EXPECT_EQ(NextSample(), 10000 + 3000);
}

TEST_F(SoundFixture, WithoutAnOutputMusicAndTheFrameServiceDoNothing) {
  Engine& e = *engine;
  // Without a platform, InitSound fails and PlayBgm records nothing, unlike a missing piece.
  // UpdateSound is called only to show it runs in this state.
  e.platform = nullptr;
  EXPECT_FALSE(InitSound(e));
  PlayBgm(e, 1);
  EXPECT_EQ(e.vars.s[808], 0);
  PlayVoice(e, "ABC");
  EXPECT_FALSE(IsVoicePlaying(e));
  UpdateSound(e);
}

TEST_F(SoundFixture, PatchedVoiceWinsAndAHigherPatchFirst) {
  Engine& e = *engine;
  const std::string f = folder.path();
  test::WriteArchive(f + "/tv_apnd1.tva", PatchArchiveLayout(),
                     {{"ABC", test::Constant(100, 1100), 0, kEntryVoice}, {"SE1", test::Constant(100, 1200), 0, kEntryVoice}});
  test::WriteArchive(f + "/tv_apnd3.tva", PatchArchiveLayout(),
                     {{"ABC", test::Constant(100, 1300), 0, kEntryVoice}, {"SE1", test::Constant(100, 1400), 0, kEntryPicture}});
  // patches[2] (tv_apnd3) is searched before patches[0], so its "ABC" (1300) wins.
  e.archives.patches[0] = ReadFileTable(f + "/tv_apnd1.tva", ArchiveKind::Patch);
  e.archives.patches[2] = ReadFileTable(f + "/tv_apnd3.tva", ArchiveKind::Patch);
  PlayVoice(e, "ABC");
  EXPECT_EQ(NextSample(), 1300);
  // The picture entry of the same name in patch 3 is skipped, and the search goes on to patch 1's
  // voice entry.
  PlayVoice(e, "SE1");  // patch 3 holds a picture of that name: patch 1's voice
  EXPECT_EQ(NextSample(), 1200);
  PlayEffect(e, "SE1");  // effects are never patched
  // The effect plays the unpatched SE1 (1000) while the patched voice keeps playing, so the two
  // add up.
  EXPECT_EQ(NextSample(), 1200 + 1000);
}

}  // namespace
}  // namespace tova
