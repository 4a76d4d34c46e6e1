// The demo's staff roll played headless: credit lines over the cross-fading pictures, the end of
// the roll returning to the story, and clicks that speed the roll up only once the demo has been
// cleared (its GAMECLR, kept in the global file of the save folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr int kStep = 17;  // V17: 1 rolling, 2 last line given, 3 ended, 99 back in the story

// Clicks every ten frames from frame 60 to 600.
std::string Clicks() {
  std::string events;
  for (int frame = 60; frame <= 600; frame += 10) events += std::to_string(frame) + " click 640 360\n";
  return events;
}

TEST(StaffRollDemo, RollsToItsEndAndClicksSpeedItUpOnceTheDemoWasCleared) {
  TempFolder folder;
  const std::string saves = folder.File("save");
  ASSERT_TRUE(platform::MakeDirectory(saves));
  const std::string drop = "0 drop /anywhere/STAFF_ROLL.S\n";

  // Never cleared: clicks change nothing, the roll is still running at frame 700.
  ProcessResult early = PlayDemo(folder, drop + Clicks(), 700, {"--var", "17", "--save-dir", saves});
  ASSERT_EQ(early.exitCode, 0) << early.err;
  EXPECT_EQ(PrintedVariable(early.out, kStep), 1) << early.out;

  // The whole roll: its lines mid-way, then the end, GAMECLR and the story again.
  const Shot shots[] = {{900, "mid_roll"}};
  std::vector<std::string> args{"--var", "17", "--save-dir", saves};
  AddShotArgs(shots, folder.path(), args);
  ProcessResult whole = PlayDemo(folder, drop, 2400, args);
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  EXPECT_EQ(PrintedVariable(whole.out, kStep), 99) << whole.out;
  ExpectShotsMatch("roll", shots, folder.path());

  // Cleared now: the same clicks run the roll thirty times faster, so it is over by frame 700.
  ProcessResult fast = PlayDemo(folder, drop + Clicks(), 700, {"--var", "17", "--save-dir", saves});
  ASSERT_EQ(fast.exitCode, 0) << fast.err;
  EXPECT_EQ(PrintedVariable(fast.out, kStep), 99) << fast.out;
}

}  // namespace
}  // namespace tova::test
