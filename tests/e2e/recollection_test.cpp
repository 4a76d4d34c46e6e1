// Scene recollection played through "tova-tool play": the demo's scene list replays its night
// scene, replaced here by scenes that end each way (running off their end, END, RETURN) and by
// one that calls a sub-script. The viewer is opened from a called script, so leaving it after
// the recollection shows whether the story's own calls survived the scene.
#include <gtest/gtest.h>

#include <string>

#include "support/patched_demo.h"

namespace tova::test {
namespace {

// STORY calls OPENER, which opens the scene list; leaving it, OPENER returns to STORY.
// V16: 1 the viewer opened, 2 it was left; V17: 1 the story came back from OPENER.
constexpr const char* kStory = "!E21=1\n!V16=0\n!V17=0\n!V18=0\n!V19=0\n@CALL OPENER\n!V17=1\n@SLEEP 30000\n";
constexpr const char* kOpener = "!V16=1\n@VIEWER 2\n!V16=2\n@RETURN\n";
// A sub-script the calling scene uses; V19 says it ran.
constexpr const char* kSub = "!V19=1\n@RETURN\n";

// The scene list's second item (the night scene) and the exit button, in game-screen pixels.
const std::string kEvents =
    "0 drop /anywhere/STORY.S\n"
    "40 click 640 200\n"     // the scene: it plays and ends at once (it has no text)
    "100 click 1160 660\n";  // back on the list: the exit button

TEST(Recollection, EveryEndOfTheSceneComesBackToTheListAndTheStoryGoesOn) {
  struct Case {
    const char* how;
    const char* scene;  // the night scene's source
  };
  // V18 counts the scene's passes; code after its end must never run (V18 = 99).
  const Case cases[] = {
      {"runs off its end", "!V18=V18+1\n"},
      {"END", "!V18=V18+1\n@END\n!V18=99\n"},
      {"RETURN", "!V18=V18+1\n@RETURN\n!V18=99\n"},
      {"calls a sub-script and goes on after it", "@CALL SUB\n!V18=V18+1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    PatchedDemo game{{"STORY", kStory}, {"OPENER", kOpener}, {"SUB", kSub}, {"SCENE_NIGHT", c.scene}};
    ASSERT_TRUE(game.ok());
    // At frame 90 the scene has ended and the list is shown again; at 140 the viewer was left.
    ProcessResult onList = game.Play(kEvents, 90, {"--var", "16", "--var", "18", "--var", "53001"});
    ASSERT_EQ(onList.exitCode, 0) << onList.err;
    EXPECT_EQ(PrintedVariable(onList.out, 18), 1) << onList.out;
    EXPECT_EQ(PrintedVariable(onList.out, 53001), 0) << onList.out;  // the recollection is over
    EXPECT_EQ(PrintedVariable(onList.out, 16), 1) << onList.out;     // on the list, not past VIEWER

    ProcessResult left = game.Play(kEvents, 140, {"--var", "16", "--var", "17", "--var", "19"});
    ASSERT_EQ(left.exitCode, 0) << left.err;
    EXPECT_EQ(PrintedVariable(left.out, 16), 2) << left.out;
    EXPECT_EQ(PrintedVariable(left.out, 17), 1) << left.out;  // OPENER returned to STORY
    EXPECT_EQ(PrintedVariable(left.out, 19), std::string(c.how).find("calls") == 0 ? 1 : 0) << left.out;
  }
}

}  // namespace
}  // namespace tova::test
