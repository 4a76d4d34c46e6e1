// The staff roll's clock, lines and ending, driven as the dispatcher and the script drive it.
#include <gtest/gtest.h>

#include "app/engine.h"
#include "screens/staff_roll.h"
#include "support/headless_engine.h"

namespace tova::test {
namespace {

class StaffRollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start(1280, 720));
    Engine& e = run.engine();
    SVar(e, svar::kRefreshHz) = 60;
    e.config.messageFontSize = 24;
    e.state.gameMode = kModeStory;
    roll = static_cast<StaffRollScreen*>(ModeScreenOf(e, kModeStaffRoll));
    ASSERT_NE(roll, nullptr);
    roll->Start(e, 640, 2000, 40);
  }
  // Iterations until the roll is ready for its next line.
  int IterationsUntilReady() {
    int n = 0;
    while (!roll->ready() && n < 100000) {
      roll->Iterate(run.engine());
      ++n;
    }
    return n;
  }
  const StaffRollScreen::Line* Shown() {
    for (const auto& line : roll->lines()) {
      if (line.picture.graphic >= 0) return &line;
    }
    return nullptr;
  }

  HeadlessEngine run;
  StaffRollScreen* roll = nullptr;
};

TEST_F(StaffRollTest, ALineEveryIntervalRisingFromSixHundredToTheTop) {
  Engine& e = run.engine();
  EXPECT_EQ(e.state.gameMode, kModeStaffRoll);
  EXPECT_EQ(SVar(e, svar::kMusicOnce), 1);  // the music plays once during the roll
  EXPECT_TRUE(roll->ready());
  roll->AddLine(e, "A");
  EXPECT_FALSE(roll->ready());
  const StaffRollScreen::Line* line = Shown();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->y, 600);
  EXPECT_EQ(line->x, 640 - (1 * 24 / 2 + 20) / 2);
  EXPECT_EQ(line->opacity, 1);
  // 10000 / 60 = 166 tenths of a millisecond per iteration: past 20000 after 121 of them (2 s).
  EXPECT_EQ(IterationsUntilReady(), 121);
  for (int i = 121; i < 599; ++i) roll->Iterate(e);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->y, 1);
  EXPECT_EQ(Shown()->opacity, 2);  // below y 128 the line fades as it rises
  roll->Iterate(e);
  EXPECT_EQ(Shown(), nullptr);  // the 600th iteration takes it off the top
}

// ROLLMODE 1,640,500: the line height is the interval's low byte, 244, so 720 / 244 + 10 = 12
// slots; a line every half second lives ten seconds, so twenty are on the screen at once. None
// is taken off before it reaches the top.
TEST_F(StaffRollTest, LinesFasterThanTheSlotsStayUntilTheyReachTheTop) {
  Engine& e = run.engine();
  roll->Start(e, 640, 500, 500 & 0xFF);
  ASSERT_EQ(roll->lines().size(), 12u);
  for (int n = 1; n <= 30; ++n) {
    roll->AddLine(e, "L" + std::to_string(n));
    IterationsUntilReady();
    int shown = 0;
    for (const auto& line : roll->lines()) shown += line.picture.graphic >= 0 ? 1 : 0;
    // A line every 31 iterations, each 600 iterations on the screen: 19 lines at most, counted
    // after the wait (the oldest of twenty has just left the top).
    EXPECT_EQ(shown, std::min(n, 19)) << "after line " << n;
  }
}

TEST_F(StaffRollTest, ABlankLineTakesASlotsTimeWithNothingShown) {
  Engine& e = run.engine();
  roll->AddLine(e, "");
  EXPECT_FALSE(roll->ready());
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(IterationsUntilReady(), 121);
}

TEST_F(StaffRollTest, ClicksSpeedTheRollUpOnlyOnceTheGameWasCleared) {
  Engine& e = run.engine();
  roll->AddLine(e, "A");
  roll->Press(e, 1);
  roll->Frame(e);
  EXPECT_EQ(Shown()->y, 599);  // not cleared: one iteration per frame
  e.vars.e[eflag::kGameCleared] = true;
  roll->Press(e, 1);
  roll->Frame(e);
  EXPECT_EQ(Shown()->y, 569);  // thirty
}

TEST_F(StaffRollTest, SleepStopsTheLinesForTheRestOfTheRoll) {
  Engine& e = run.engine();
  roll->AddLine(e, "A");
  roll->Iterate(e);
  roll->Pause();
  for (int i = 0; i < 300; ++i) roll->Iterate(e);
  EXPECT_EQ(Shown()->y, 599);
  EXPECT_TRUE(roll->ready());  // the clock still allows lines
}

TEST_F(StaffRollTest, EndingFadesForTwoHundredFiftySixFramesThenStoryPlayResumes) {
  Engine& e = run.engine();
  roll->AddLine(e, "A");
  roll->End(e);
  EXPECT_EQ(roll->ending(), 1);
  roll->Frame(e);
  EXPECT_FALSE(roll->ready());
  EXPECT_EQ(Shown()->y, 600);  // the lines stop where they are
  for (int frame = 1; frame < 255; ++frame) roll->Draw(e);
  EXPECT_EQ(e.state.gameMode, kModeStaffRoll);
  roll->Draw(e);
  EXPECT_EQ(e.state.gameMode, kModeStory);
  EXPECT_EQ(SVar(e, svar::kMusicOnce), 0);  // music loops again after the roll
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace tova::test
