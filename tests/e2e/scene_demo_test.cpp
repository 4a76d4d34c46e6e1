// End to end: the demo's first scenes played headless, captures at fixed frames compared with
// the reviewed reference pictures in tests/data/reference/scene/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

// The frames follow the scripts demo/scripts/SCENE_*.S: each pause lasts 63 frames, each line-up
// change with the default transition (a cross-fade) 8 more.
const Shot kShots[] = {
    {248, "meadow_three"},       // a line-up of three with faces, parts and accessories
    {392, "meadow_five_front"},  // five characters, stacking pattern 3 (slot 0 in front)
    {502, "meadow_slid"},        // after IN_SPR and MOV_SPR
    {862, "park_objects"},       // "#" composite, free characters, objects on layers 1 to 3, overlay
    {966, "park_moved"},         // objects moved and faded, overlay under the characters
    {1361, "night_vignette"},    // BGKEEP night with the vignette overlay
    {1681, "vista_pan"},         // the wide background after a pan at 1:1
    {1801, "vista_zoom"},        // the wide background zoomed to 2:1
};

TEST(SceneDemo, FramesMatchTheReviewedPictures) {
  TempFolder out;
  // The story of the message window comes first; a dropped SCENE_MEADOW starts the scenes.
  std::vector<std::string> args;
  AddShotArgs(kShots, out.path(), args);
  const ProcessResult run = PlayDemo(out, "0 drop /anywhere/SCENE_MEADOW.S\n", 1811, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectShotsMatch("scene", kShots, out.path());
}

}  // namespace
}  // namespace tova::test
