// The demo's log window: three pages of the sound scene read with clicks, Backspace opens the
// log over the scene, the pointer on the first voiced entry lights its replay icon, and Escape
// gives the clicks back to the story.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

TEST(BacklogDemo, LogWindowOverTheSceneWithAVoiceIconHovered) {
  TempFolder folder;
  const std::string events =
      "0 drop /anywhere/SOUND_DEMO.S\n"
      "60 click 640 360\n100 click 640 360\n160 click 640 360\n"  // three pages filed
      "300 key 0x0E\n"                                             // Backspace: the log window
      "320 move 95 215\n";                                         // onto the first voice icon
  const Shot shots[] = {{335, "log_voice_hovered"}};
  std::vector<std::string> args{"--var", "12"};
  AddShotArgs(shots, folder.path(), args);
  ProcessResult run = PlayDemo(folder, events, 340, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 12), 4) << run.out;  // the fourth page is on screen
  ExpectShotsMatch("backlog", shots, folder.path());

  // The wheel scrolls inside the window; Escape closes it and the next click turns the page again.
  const std::string closing = events + "330 wheel 3\n340 key 0x01\n360 click 640 360\n";
  ProcessResult closed = PlayDemo(folder, closing, 440, {"--var", "12"});
  ASSERT_EQ(closed.exitCode, 0) << closed.err;
  EXPECT_EQ(PrintedVariable(closed.out, 12), 5) << closed.out;
}

}  // namespace
}  // namespace tova::test
