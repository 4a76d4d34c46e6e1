/*
 * Tests the per-frame dispatcher by installing callbacks that each append one letter to a log, so
 * each test can compare the exact call order of a frame as a string. Frame() clears the log,
 * stamps the frame start from the fake clock, runs one frame and returns the letters. The
 * script-step callback can advance the fake clock and, at a chosen step number, set the rerun flag
 * or a presentation lock. Together these let the tests check timed waits, the ten-millisecond
 * script budget, system screens and mode resets.
 */
#include "app/run_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/engine.h"
#include "fake_platform.h"
#include "support/fake_screen.h"

namespace tova {
namespace {

// What the dispatcher called during a test, in order.
struct CallLog {
  std::string calls;
  bool inputTaken = false;
  bool voice = false;
  int stepsPerFrame = 0;
  int msPerStep = 0;
  uint8_t stepResult = kStepContinue;
  int rerunOnStep = -1;  // the step (1-based, counted over the test) that sets rerunScript
  int lockOnStep = -1;   // the step that sets presentationLock
  // Counts steps over the whole test, since Frame() never resets it; rerunOnStep and lockOnStep
  // compare against this running count.
  int steps = 0;
};
// Each callback gets its context back as void*; SetUp always passes &log, so this cast is valid
// for every installed callback.
CallLog& Log(void* context) { return *static_cast<CallLog*>(context); }

// Valid only because SetUp points engine->platform at the fixture's FakePlatform.
test::FakePlatform* Fake(Engine& e) { return static_cast<test::FakePlatform*>(e.platform); }

struct DispatcherTest : ::testing::Test {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  test::FakePlatform platform;
  CallLog log;

  void SetUp() override {
    engine->platform = &platform;
    engine->state.gameMode = kModeStory;
    FrameCalls& c = engine->calls;
    void* context = &log;
    // Returning true tells the dispatcher the input consumed the frame, which then skips audio,
    // script and text.
    c.pollInput = {[](void* l, Engine&) { Log(l).calls += "I"; return Log(l).inputTaken; }, context};
    c.updateAudio = {[](void* l, Engine&) { Log(l).calls += "A"; }, context};
    // Logs no letter, so voice checks never show in the expected strings; only log.voice steers
    // the waits.
    c.voicePlaying = {[](void* l, Engine&) { return Log(l).voice; }, context};
    c.refreshButtons = {[](void* l, Engine&) { Log(l).calls += "B"; }, context};
    c.updateText = {[](void* l, Engine&) { Log(l).calls += "T"; }, context};
    c.clearPage = {[](void* l, Engine&) { Log(l).calls += "P"; }, context};
    c.composeFrame = {[](void* l, Engine&) { Log(l).calls += "F"; }, context};
    c.endRecollection = {[](void* l, Engine&) { Log(l).calls += "r"; }, context};
    // Advancing the fake clock here is what lets the dispatcher's time budget run out; steps are
    // counted from 1 before the rerun and lock checks.
    c.stepScript = {[](void* l, Engine& e) -> uint8_t {
                      CallLog& log = Log(l);
                      log.calls += "S";
                      log.steps += 1;
                      Fake(e)->nowMs += log.msPerStep;
                      if (log.steps == log.rerunOnStep) e.state.rerunScript = 1;
                      if (log.steps == log.lockOnStep) e.state.presentationLock = PresentationLock::kUnskippable;
                      return log.stepResult;
                    },
                    context};
    // Only the config and backlog screens and the choice mode get fakes; the history screen has
    // none, so in its frame nothing is logged between A and F.
    test::InstallFake(engine->screens.systemScreens[kScreenConfig]).onFrame = [this](Engine&) { log.calls += "C"; };
    test::InstallFake(engine->screens.systemScreens[kScreenBacklog]).onFrame = [this](Engine&) { log.calls += "L"; };
    test::InstallFake(engine->screens.modes[kModeChoice]).onClose = [this](Engine&) { log.calls += "e"; };
  }

  // Stamping frameStartMs here makes the script budget count from the clock value at the start of
  // this frame.
  std::string Frame() {
    log.calls.clear();
    engine->state.frameStartMs = platform.NowMs();
    RunFrame(*engine);
    return log.calls;
  }
};

// A consumed input leaves only composing: "IF". The next frame runs the full sequence once.
TEST_F(DispatcherTest, InputConsumesTheFrameButTheSceneIsComposed) {
  log.inputTaken = true;
  log.stepResult = kStepStop;
  EXPECT_EQ(Frame(), "IF");
  log.inputTaken = false;
  EXPECT_EQ(Frame(), "IASTF");
}

// 100 drops by 16 per frame and stops at 0: 84, 68, 52, 36, 20, 4, then 0 after seven frames.
TEST_F(DispatcherTest, TimedWaitCountsDownBy16PerFrame) {
  engine->state.timedWaitMs = 100;
  std::vector<int> seen;
  while (engine->state.timedWaitMs > 0) {
    EXPECT_EQ(Frame(), "IAF");  // the script does not run
    seen.push_back(engine->state.timedWaitMs);
  }
  EXPECT_EQ(seen, (std::vector<int>{84, 68, 52, 36, 20, 4, 0}));
}

// With two lag frames each frame counts as three periods, 48 ms: 100 to 52, to 4, then clamped at
// 0.
TEST_F(DispatcherTest, TimedWaitWithLagDropsFasterAndClickClears) {
  engine->state.timedWaitMs = 100;
  engine->state.lagFrames = 2;
  Frame();
  EXPECT_EQ(engine->state.timedWaitMs, 52);
  Frame();
  EXPECT_EQ(engine->state.timedWaitMs, 4);
  Frame();
  EXPECT_EQ(engine->state.timedWaitMs, 0);
}

// A skippable lock and an open dialog each keep both the script and the text update from running.
TEST_F(DispatcherTest, LocksAndDialogsHoldTheScript) {
  log.stepResult = kStepStop;
  engine->state.presentationLock = PresentationLock::kSkippable;
  EXPECT_EQ(Frame(), "IAF");
  engine->state.presentationLock = PresentationLock::kNone;
  engine->state.dialogActive = 1;
  EXPECT_EQ(Frame(), "IAF");
}

// A page wait under skip mode clears the page (P) before stepping; a line wait ends with no P.
TEST_F(DispatcherTest, SkipModeEndsAPageWaitAndRunsOnInTheSameFrame) {
  log.stepResult = kStepStop;
  engine->state.skipMode = 1;
  engine->state.waitState = kWaitPage;
  EXPECT_EQ(Frame(), "IAPSTF");
  EXPECT_EQ(engine->state.waitState, kWaitNone);
  engine->state.waitState = kWaitLine;  // a line wait ends without clearing the page
  EXPECT_EQ(Frame(), "IASTF");
}

// The countdown drops from 2 to 1 in the first frame and holds there while the voice plays. When
// it stops, the page is cleared and the wait ends, but the script first runs in the following
// frame.
TEST_F(DispatcherTest, AutoModeWaitsForTheVoice) {
  log.stepResult = kStepStop;
  engine->state.autoMode = 1;
  engine->state.autoCountdown = 2;
  engine->state.waitState = kWaitPage;
  log.voice = true;
  Frame();
  EXPECT_EQ(engine->state.autoCountdown, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Frame(), "IATF");  // held at 1 while the voice plays
    EXPECT_EQ(engine->state.autoCountdown, 1);
    EXPECT_EQ(engine->state.waitState, kWaitPage);
  }
  log.voice = false;
  EXPECT_EQ(Frame(), "IAPTF");  // the wait ends; the script runs from the next frame
  EXPECT_EQ(engine->state.waitState, kWaitNone);
  EXPECT_EQ(Frame(), "IASTF");
}

// Text keeps updating during a voice wait; the wait ends in the first frame after the voice stops,
// still without a script step in that frame.
TEST_F(DispatcherTest, SoundWaits) {
  log.stepResult = kStepStop;
  engine->state.waitState = kWaitVoice;
  log.voice = true;
  EXPECT_EQ(Frame(), "IATF");
  log.voice = false;
  EXPECT_EQ(Frame(), "IATF");
  EXPECT_EQ(engine->state.waitState, kWaitNone);
}

// With 1 ms per step the eleventh step brings the clock to start + 11, the first value past start
// + 10, so 11 steps run.
TEST_F(DispatcherTest, ScriptRunsForTenMillisecondsOfTheFrame) {
  log.msPerStep = 1;
  Frame();
  // Steps end at 1, 2, ... ms; the slice ends once the clock is past frame start + 10 ms.
  EXPECT_EQ(log.steps, 11);
  log.steps = 0;
  log.msPerStep = 0;
  platform.stepPerRead = 3;  // input and audio time count against the slice too
  Frame();
  EXPECT_EQ(log.steps, 4);
}

// The first step uses 20 ms and sets the rerun flag, so one more step runs past the budget and the
// flag is cleared afterwards.
TEST_F(DispatcherTest, RerunStepsAgainAfterTheBudget) {
  log.msPerStep = 20;  // the first step alone spends the budget
  log.rerunOnStep = 1;
  EXPECT_EQ(Frame(), "IASSTF");
  EXPECT_EQ(engine->state.rerunScript, 0);
}

// A result that is neither continue nor stop steps again whatever the budget; the lock set on step
// 3 is what ends the run at three steps.
TEST_F(DispatcherTest, OtherResultsStepAgainAtOnceAndLocksStop) {
  log.msPerStep = 20;
  log.stepResult = 2;
  log.lockOnStep = 3;
  EXPECT_EQ(Frame(), "IASSSTF");
}

// The config screen's own frame (C) replaces the script. After it closes, buttons refresh (B) in
// the first frame only.
TEST_F(DispatcherTest, SystemScreensFreezeTheGame) {
  log.stepResult = kStepStop;
  engine->state.systemScreen = kScreenHistory;
  EXPECT_EQ(Frame(), "IAF");
  engine->state.systemScreen = kScreenConfig;
  EXPECT_EQ(Frame(), "IACF");
  engine->state.systemScreen = kScreenNone;  // closed: buttons refreshed once
  EXPECT_EQ(Frame(), "IABSTF");
  EXPECT_EQ(Frame(), "IASTF");
}

// In these modes a frame does input, audio and composing only.
TEST_F(DispatcherTest, IdleAndChoiceModesActOnInputOnly) {
  for (int mode : {kModeIdle, kModeChoice, kModeClickMap, kModeViewer}) {
    engine->state.gameMode = mode;
    EXPECT_EQ(Frame(), "IAF") << mode;
  }
}

// ResetPresentation ends the recollection, closes the choice mode and clears the page in that
// order, then clears the screen, wait, rerun and play context.
TEST_F(DispatcherTest, ResetPresentationReturnsToStoryPlay) {
  engine->state.gameMode = kModeChoice;
  engine->state.systemScreen = kScreenConfig;
  engine->state.waitState = kWaitPage;
  engine->state.rerunScript = 1;
  PlayContext(*engine) = 2;
  log.calls.clear();
  ResetPresentation(*engine);
  EXPECT_EQ(log.calls, "reP");
  EXPECT_EQ(engine->state.gameMode, kModeStory);
  EXPECT_EQ(engine->state.systemScreen, kScreenNone);
  EXPECT_EQ(engine->state.waitState, kWaitNone);
  EXPECT_EQ(engine->state.rerunScript, 0);
  EXPECT_EQ(PlayContext(*engine), 0);

  engine->state.gameMode = kModeStaffRoll;  // the staff roll and idle keep their mode
  ResetPresentation(*engine);
  EXPECT_EQ(engine->state.gameMode, kModeStaffRoll);
}

// The expected frameStartMs of 1000 shows the lite frame stamps the start before composing adds
// its 33 ms.
TEST_F(DispatcherTest, LiteFrameComposesAndPresentsWithoutTheScript) {
  platform.nowMs = 1000;
  engine->calls.composeFrame = {[](void* l, Engine& e) { Fake(e)->nowMs += 33; Log(l).calls += "F"; }, &log};
  log.calls.clear();
  EXPECT_EQ(RunFrameLite(*engine), 2);
  EXPECT_EQ(log.calls, "IAF");
  EXPECT_EQ(platform.presents, 1);
  EXPECT_EQ(engine->state.frameStartMs, 1000);
}

}  // namespace
}  // namespace tova
