// A reader who clicks as soon as a line shows: every click on a whole line moves the story on,
// whichever frame after the line's appearance it lands in, played through "tova-tool play".
#include <gtest/gtest.h>

#include <string>

#include "support/patched_demo.h"

namespace tova::test {
namespace {

// Lines shown whole at once; V20 counts the page waits passed.
constexpr const char* kLines =
    "!S1=1\n!V20=0\n[ATONCE]一行目\n!V20=1\n[ATONCE]二行目\n!V20=2\n[ATONCE]三行目\n!V20=3\n@SLEEP 30000\n";

// Enter at frame 40 ends the first page's wait, and the second line shows in that same frame; one
// click then lands 1 .. 8 frames later. Each must end the second line's wait (V20 = 2), including
// the frames before the script has reached that wait.
TEST(ClickTiming, AClickInAnyFrameAfterALineShowsMovesTheStoryOn) {
  PatchedDemo game{{"CLICKS", kLines}};
  ASSERT_TRUE(game.ok());
  constexpr int kEnter = 40;
  for (int offset = 1; offset <= 8; ++offset) {
    SCOPED_TRACE("click " + std::to_string(offset) + " frames after the line showed");
    const int press = kEnter + offset;
    const std::string input = "0 drop /anywhere/CLICKS.S\n0 move 640 360\n" + std::to_string(kEnter) +
                              " key 0x1C\n" + std::to_string(press) + " press left\n" + std::to_string(press + 1) +
                              " release left\n";
    ProcessResult run = game.Play(input, kEnter + 40, {"--var", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, 20), 2) << run.out;
  }
}

// The kept click is for the wait of the line already shown, never for a later one: a click while
// a timed pause runs ends the pause only, and the page after it still waits.
TEST(ClickTiming, AClickThatEndsAPauseDoesNotPassThePageAfterIt) {
  PatchedDemo game{{"PAUSE", "!S1=1\n!V20=0\n[ATONCE]一行目[W 2000]\n!V20=1\n@SLEEP 30000\n"}};
  ASSERT_TRUE(game.ok());
  ProcessResult run = game.Play("0 drop /anywhere/PAUSE.S\n0 move 640 360\n20 click 640 360\n", 60, {"--var", "20"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 20), 0) << run.out;
}

}  // namespace
}  // namespace tova::test
