// The demo's choice scene played headless: each case of the choice leads to its own lines (V20
// tells which), a right click takes the cancel case, a hovered button is drawn with its hover
// look, and a region of the town click map is lit and chosen (V21). The runs start the scene by
// dropping a file named CHOICE_DEMO, as an author would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

// The three buttons stand at y 142..193, 214..265 and 286..337, x 380..899 (the column is
// centred on half the window's y, 250, with the demo's 520 x 52 button and a gap of 20).
constexpr int kButtonX = 640;
constexpr int kButtonY[3] = {168, 240, 312};

// Plays the choice scene, started by a dropped file, with the pointer out of the way at first.
ProcessResult Play(const TempFolder& folder, const std::string& input, int frames,
                   const std::vector<std::string>& extra) {
  return PlayDemo(folder, "0 drop /anywhere/CHOICE_DEMO.S\n0 move 10 10\n" + input, frames, extra);
}

TEST(ChoiceDemo, EachCaseLeadsToItsOwnBranch) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  struct Case {
    const char* input;
    int branch;
  };
  const std::string left[3] = {
      "90 click " + std::to_string(kButtonX) + " " + std::to_string(kButtonY[0]) + "\n",
      "90 click " + std::to_string(kButtonX) + " " + std::to_string(kButtonY[1]) + "\n",
      "90 click " + std::to_string(kButtonX) + " " + std::to_string(kButtonY[2]) + "\n"};
  const Case cases[] = {
      {left[0].c_str(), 1},
      {left[1].c_str(), 2},
      {left[2].c_str(), 3},
      {"90 click 20 20 right\n", 4},  // the cancel case, wherever the pointer is
      {"90 click 20 20\n", 0},        // a left click beside the buttons chooses nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    TempFolder folder;
    ProcessResult run = Play(folder, c.input, 150, {"--var", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, 20), c.branch) << run.out;
  }
}

TEST(ChoiceDemo, HoveredButtonAndClickMapRegionMatchTheReviewedPictures) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  TempFolder folder;
  const std::string input =
      "50 move 640 240\n"     // onto the second button
      "80 click 640 240\n"    // the park
      "160 click 640 600\n"   // the page of the park's branch
      "230 click 640 600\n"   // the line before the map: the click map opens
      "280 move 690 470\n"    // over the park on the map
      "320 move 10 10\n"      // off it: the region fades slowly
      "360 click 690 470\n";  // the park is chosen; the map stays as the background
  const Shot shots[] = {{70, "choice_hovered"}, {300, "map_region_hovered"}, {326, "map_region_fading"},
                        {430, "map_kept"}};
  std::vector<std::string> args{"--var", "20", "--var", "21"};
  AddShotArgs(shots, folder.path(), args);
  ProcessResult run = Play(folder, input, 440, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 20), 2) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, 21), 2) << run.out;
  ExpectShotsMatch("choice", shots, folder.path());
}

}  // namespace
}  // namespace tova::test
