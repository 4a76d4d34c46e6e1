// The map screen and the dictionary as a player meets them in the demo: a destination hovered
// and chosen (a click on another one during the fade changes nothing), a second trip to the
// river unlocking the long fireflies entry, the dictionary opening at it and scrolled with the
// wheel, and a right click closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr int kStep = 15;           // V15: the demo's steps
constexpr int kNewEntry = 100;      // V100: 2 when DICT met a new entry
constexpr int kVisitsA = 201;       // V201, V202: visits of the river and the park
constexpr int kVisitsB = 202;
constexpr int kChoice = 204;        // V204: the destination chosen last
constexpr int kFireflies = 50504;   // E504: entry 4 unlocked

TEST(MapDictionaryDemo, TwoTripsToTheRiverThenTheDictionaryScrolledAndClosed) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder out;
  const Shot shots[] = {
      {305, "map_hovered"},         // the river's card under the pointer, the first visit's mark below
      {495, "dictionary_scrolled"}, // the fireflies entry three wheel turns down, "next" lit
  };
  std::vector<std::string> args = {"--var", std::to_string(kStep),    "--var", std::to_string(kNewEntry),
                                   "--var", std::to_string(kVisitsA), "--var", std::to_string(kVisitsB),
                                   "--var", std::to_string(kChoice),  "--var", std::to_string(kFireflies),
                                   "--save-dir", out.File("save"),    "--settings", out.File("settings")};
  AddShotArgs(shots, out.path(), args);
  const std::string input =
      "0 drop /anywhere/MAP_DEMO.S\n0 move 10 10\n"
      "40 click 640 360\n"             // the first line: the map opens
      "90 move 400 200\n100 click 400 200\n"
      "110 click 800 200\n"            // the park, during the fade: nothing
      "170 click 640 360\n200 click 640 360\n"
      "236 move 640 204\n240 click 640 204\n"  // go out again
      "300 move 400 200\n310 click 400 200\n"
      "380 click 640 360\n410 click 640 360\n"
      "436 move 640 276\n440 click 640 276\n"  // the dictionary
      "470 move 1160 360\n480 wheel -1\n482 wheel -1\n484 wheel -1\n"
      "500 click 640 360 right\n"      // closes it; the story goes on
      "530 click 640 360\n";
  const ProcessResult run = PlayDemo(out, input, 560, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, kVisitsA), 2) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, kVisitsB), 0) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, kChoice), 1) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, kFireflies), 1) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, kNewEntry), 2) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, kStep), 6) << run.out;  // past the closed dictionary
  ExpectShotsMatch("mapdict", shots, out.path());
}

}  // namespace
}  // namespace tova::test
