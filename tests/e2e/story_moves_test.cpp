// Commands that move the story, played through "tova-tool play": a choice or click map with
// nothing to offer goes on after its block, a file dropped during a blocking slide starts its
// script once the slide is over, and closing the window during a slide ends the game there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/patched_demo.h"

namespace tova::test {
namespace {

// Every block here offers nothing: hidden cases, only a cancel case, a click map whose section
// is missing, a click map whose cases are all hidden. V21 counts the passes over the start, so a
// story that fell back to the top shows it.
constexpr const char* kNothingOffered =
    "!V21=V21+1\n"
    "!V20=0\n"
    "@SELECT\n{\n<(V1=1)見えない\n!V20=50\n}\n"
    "!V20=V20+1\n"
    "@SELECT\n{\n<CANCEL\n!V20=90\n}\n"
    "!V20=V20+1\n"
    "@CLICKMAP NOSUCH\n{\n<橋\n!V20=70\n}\n"
    "!V20=V20+1\n"
    "@CLICKMAP TOWN\n{\n<(V1=1)橋\n!V20=70\n<(V1=1)公園\n<(V1=1)駅\n}\n"
    "!V20=V20+1\n"
    "@SLEEP 30000\n";

TEST(StoryMoves, BlocksOfferingNothingGoOnAfterTheBlock) {
  PatchedDemo game{{"NOTHING", kNothingOffered}};
  ASSERT_TRUE(game.ok());
  ProcessResult run = game.Play("0 drop /anywhere/NOTHING.S\n", 60, {"--var", "20", "--var", "21", "--var", "53001"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 20), 4) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, 21), 1) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, 53001), 0) << run.out;  // every block was left again
}

// A two-second slide (125 frames); the statement after it marks V21. AFTER is short, so a story
// that kept the slide's position in the new script would miss its first line.
constexpr const char* kSlide = "!V21=0\n!V22=0\n!V23=0\n@IN_SPR 0,2000,100,0\n!V21=1\n@SLEEP 30000\n";
constexpr const char* kAfter = "!V22=1\n@SLEEP 30000\n";

TEST(StoryMoves, FileDroppedDuringASlideStartsItsScriptAfterTheSlide) {
  PatchedDemo game{{"SLIDE", kSlide}, {"AFTER", kAfter}};
  ASSERT_TRUE(game.ok());
  struct Case {
    int frames;  // the run ends here
    int after;   // V22: AFTER has started
  };
  // At frame 100 the slide still runs, and the file dropped at frame 20 waits; by frame 200 the
  // slide is over and AFTER has run from its start (the statement after the slide has not).
  for (const Case c : {Case{100, 0}, Case{200, 1}}) {
    SCOPED_TRACE(c.frames);
    ProcessResult run = game.Play("0 drop /anywhere/SLIDE.S\n20 drop /anywhere/AFTER.S\n", c.frames,
                                  {"--var", "21", "--var", "22"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, 22), c.after) << run.out;
    EXPECT_EQ(PrintedVariable(run.out, 21), 0) << run.out;
  }
}

// The close button asks first during play, also while a slide runs; a second close quits there.
TEST(StoryMoves, ClosingTheWindowDuringASlideAsksThenASecondCloseEndsTheGame) {
  PatchedDemo game{{"SLIDE", std::string("!S1=1\n") + kSlide}};
  ASSERT_TRUE(game.ok());
  struct Case {
    const char* closes;
    int lastFrame;  // the run's last frame at least; the slide ends at frame 120
    int before;     // and before this one
  };
  for (const Case c : {Case{"30 close\n", 300, 301}, Case{"30 close\n40 close\n", 40, 60}}) {
    SCOPED_TRACE(c.closes);
    ProcessResult run = game.Play(std::string("0 drop /anywhere/SLIDE.S\n") + c.closes, 300, {"--var", "21"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A run that ends before its last frame says where ("frames=N").
    const size_t at = run.out.find("frames=");
    const int frames = at == std::string::npos ? 300 : std::atoi(run.out.c_str() + at + 7);
    EXPECT_GE(frames, c.lastFrame) << run.out;
    EXPECT_LT(frames, c.before) << run.out;
    // The open question holds the story: the statement after the slide never runs.
    EXPECT_EQ(PrintedVariable(run.out, 21), 0) << run.out;
  }
}

}  // namespace
}  // namespace tova::test
