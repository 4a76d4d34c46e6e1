// The demo's backlog screens. The log window: three pages of the sound scene read with clicks, Backspace opens the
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

// The scene rewind over the text scene: on the park's first page, Page Up brings back the page
// before it on the meadow, with its speaker and line-up; Page Down past the newest entry returns
// to the park, and the next click goes on with the story from where it was.
TEST(BacklogDemo, SceneRewindShowsTheEarlierSceneAndReturns) {
  TempFolder folder;
  const std::string toThePark =
      "0 drop /anywhere/TEXT_DEMO.S\n0 move 640 300\n"
      "70 click 640 300\n140 click 640 300\n240 click 640 300\n330 click 640 300\n";
  const std::string events = toThePark +
                             "460 key 0xC9\n"                                // Page Up
                             "490 key 0xC9\n"                                // one older
                             "520 key 0xD1\n530 key 0xD1\n540 key 0xD1\n"    // back and out
                             "570 click 640 300\n";
  const Shot shots[] = {{480, "rewind_meadow_page"}};
  std::vector<std::string> args{"--var", "10"};
  AddShotArgs(shots, folder.path(), args);
  ProcessResult run = PlayDemo(folder, events, 620, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 10), 5) << run.out;  // the park's page was read on
  ExpectShotsMatch("backlog", shots, folder.path());

  // Without leaving, the click only steps the rewind: the story stays on the park's page.
  ProcessResult held = PlayDemo(folder, toThePark + "460 key 0xC9\n490 key 0xC9\n570 click 640 300\n", 620, {"--var", "10"});
  ASSERT_EQ(held.exitCode, 0) << held.err;
  EXPECT_EQ(PrintedVariable(held.out, 10), 4) << held.out;
}

}  // namespace
}  // namespace tova::test
