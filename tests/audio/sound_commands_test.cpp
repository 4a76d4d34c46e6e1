// The script's sound commands as the interpreter runs them.
#include <gtest/gtest.h>

#include "script/script_fixture.h"
#include "sound_fixture.h"

namespace tova {
namespace {

// Each test runs one or more scripts to their end on an engine prepared with the small sound
// archives, then reads the sound state the commands left behind.
class SoundCommands : public ::testing::Test {
 protected:
  void SetUp() override { test::PrepareSoundEngine(run.engine(), headless, folder.path()); }
  void Run(const std::string& source) {
    // The counter gives every call a new script name (T1, T2, ...), so one test can run several
    // scripts in turn on the same engine.
    const std::string name = "T" + std::to_string(++scripts);
    run.Add(name, source);
    run.engine().state.gameMode = kModeStory;  // the last script ended the story
    run.Start(name);
    // Runs the whole script before returning, so the assertions that follow see the state the
    // script finished with.
    run.RunToEnd();
  }

  test::TempFolder folder;
  platform::HeadlessPlatform headless;
  test::ScriptEngine run;
  int scripts = 0;
};

TEST_F(SoundCommands, StartEveryChannel) {
  Run("@MUSIC 1\n@SE SE1\n@SELOOP LOOP1,3\n@MULTI SHORT\n@CV ABC\n@LPSEFI LOOP2,0,4\n");
  const SoundState& sound = run.engine().sound;
  // A handle of 0 or more marks a playing channel or slot; the tests below use -1 for a stopped
  // one.
  EXPECT_GE(sound.bgmHandle, 0);
  EXPECT_EQ(run.vars().s[808], 1);
  EXPECT_GE(sound.effectHandle, 0);
  EXPECT_GE(sound.loopHandles[3], 0);
  EXPECT_GE(sound.oneShotHandles[0], 0);
  EXPECT_GE(sound.voiceHandle, 0);
  EXPECT_EQ(sound.lastVoiceName, "ABC");
  EXPECT_EQ(sound.loopSteps[4], 1985);
  EXPECT_EQ(sound.lastLoopEffectName, "LOOP2");
}

TEST_F(SoundCommands, StopsAndFades) {
  // The negative argument to @MUSIC starts a fade: from -30 the test expects a step of 30 and a
  // counter of 3000.
  Run("@MUSIC 1\n@SELOOP LOOP1,3\n@SELOOP LOOP2,5\n@SE SE1\n@LPSEFO 10,5\n@MUSIC -30\n");
  const SoundState& sound = run.engine().sound;
  EXPECT_EQ(run.vars().s[808], 0);
  EXPECT_EQ(sound.bgmFadeCounter, 3000);
  EXPECT_EQ(sound.bgmFadeStep, 30);
  EXPECT_EQ(sound.loopLevels[5], 0);
  EXPECT_GE(sound.loopHandles[5], 0);
  Run("@SELOOP 0,0\n");  // "0" names no sound: every slot stops
  EXPECT_EQ(sound.loopHandles[3], -1);
  EXPECT_EQ(sound.loopHandles[5], -1);
  EXPECT_EQ(sound.lastLoopEffectName, "");
  // Stopping every loop slot leaves the one-shot effect channel playing.
  EXPECT_GE(sound.effectHandle, 0);
  Run("@SELOOP LOOP1,2\n@SEOFF 2\n");  // the slot and the effect channel
  EXPECT_EQ(sound.loopHandles[2], -1);
  EXPECT_EQ(sound.effectHandle, -1);
}

TEST_F(SoundCommands, CrossFadeGoesToTheOtherSlot) {
  // Two cross-fades in a row use slots 0 and 1 in turn, so the toggle is back at 0 afterwards.
  Run("@LPSEXF LOOP1,1000\n@LPSEXF LOOP2,1000\n");
  const SoundState& sound = run.engine().sound;
  EXPECT_EQ(sound.crossFadeToggle, 0);
  EXPECT_GE(sound.loopHandles[0], 0);
  EXPECT_GE(sound.loopHandles[1], 0);
  EXPECT_LE(sound.loopSteps[1], 0);
}

TEST_F(SoundCommands, VoiceWhileSkippingIsRememberedButNotPlayed) {
  Engine& e = run.engine();
  // Run does not reset skipMode, so the value set here holds while the script runs.
  e.state.skipMode = 1;
  run.vars().s[1] = 1;  // normal play: the line's voice goes to the backlog
  Run("@CV ABC\n");
  EXPECT_EQ(e.sound.voiceHandle, -1);
  EXPECT_EQ(e.sound.lastVoiceName, "ABC");
  EXPECT_EQ(e.text.backlog.voiceList, "ABC");
  e.state.skipMode = 0;
  // With skipping off, the same voice command plays the voice.
  Run("@CV ABC\n@UNTIL CV\n");
  EXPECT_GE(e.sound.voiceHandle, 0);
}

}  // namespace
}  // namespace tova
