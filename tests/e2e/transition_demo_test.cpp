// End to end: the demo's transition scene played headless, captured in the middle of its
// transitions and effects and compared with the reviewed pictures in
// tests/data/reference/transition/. The frames follow demo/scripts/TRANSITION_DEMO.S.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

const Shot kShots[] = {
    {8, "fade_from_black"},    // cross-fade 2 from black to the meadow
    {102, "spiral_wipe"},      // soft rule wipe through the spiral picture, characters kept
    {156, "diamond_wipe"},     // hard-edged rule wipe through the diamonds
    {252, "cloud_rule_fade"},  // MFADE over a chain of background and overlay changes
    {408, "diagonal_mask"},    // the procedural diagonal bands
    {492, "blinds"},           // column blinds
    {660, "iris_out"},         // the new scene growing from the centre
    {784, "update_fade"},      // UPDATE with a 1000 ms cross-fade: the star fades in
    {862, "shake"},            // the horizontal shake, scene moved sideways
    {1150, "scroll"},          // the sky scrolling up
};

TEST(TransitionDemo, MidTransitionFramesMatchTheReviewedPictures) {
  TempFolder out;
  std::vector<std::string> args;
  AddShotArgs(kShots, out.path(), args);
  const ProcessResult run = PlayDemo(out, "0 drop /anywhere/TRANSITION_DEMO\n", 1160, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectShotsMatch("transition", kShots, out.path());
}

// A click ends a skippable transition at once: the frame after it shows the new scene whole,
// the same picture as when the wipe has run its course.
TEST(TransitionDemo, AClickEndsTheWipeWithTheNewScene) {
  TempFolder out;
  // The spiral wipe starts at frame 97; a press at 100 ends it.
  const ProcessResult clicked = PlayDemo(out, "0 drop /anywhere/TRANSITION_DEMO\n99 click 640 300\n", 103,
                                         {"--shot", "102:" + out.File("clicked.png")});
  ASSERT_EQ(clicked.exitCode, 0) << clicked.err;
  const ProcessResult waited =
      PlayDemo(out, "0 drop /anywhere/TRANSITION_DEMO\n", 140, {"--shot", "130:" + out.File("waited.png")});
  ASSERT_EQ(waited.exitCode, 0) << waited.err;
  EXPECT_TRUE(FramesEqual("transition-clicked", LoadPicture(out.File("clicked.png")), LoadPicture(out.File("waited.png"))));
}

}  // namespace
}  // namespace tova::test
