// The demo's extras screen played headless: the gallery with the pictures the demo showed
// unlocked and the others locked (the wheel changing nothing), the scene list where a locked
// scene does not respond, the choice scene replayed as a recollection and ended from the window
// menu's "回想終了" with its confirmation, back on the list; then the exit button, after which
// the script goes on and allows saving again with SAVECTRL. The music room marks the piece
// that plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr int kStep = 16;             // V16: 2 the viewer is open, 4 the script went on past it
constexpr int kSaveControl = 53000;   // S0
constexpr int kPlayContext = 53001;   // S1

const std::string kEvents =
    "0 drop /anywhere/VIEWER_DEMO.S\n"
    "20 move 240 200\n"        // over the meadow's thumbnail
    "25 wheel -3\n"            // nothing happens
    "40 click 300 660\n"       // the scene list
    "60 click 640 200\n"       // the locked scene: nothing happens
    "80 click 240 200\n"       // the choice scene
    "150 menu 回想終了\n"
    "200 click 510 404\n";     // the confirmation's YES

TEST(ViewerDemo, GalleryRecollectionAndItsEndBackOnTheList) {
  TempFolder folder;
  const std::string saves = folder.File("save");
  ASSERT_TRUE(platform::MakeDirectory(saves));
  const Shot shots[] = {{35, "gallery"}, {75, "scene_list"}, {140, "recollection"}, {260, "back_on_list"}};
  std::vector<std::string> args{"--var", "16", "--var", "53000", "--var", "53001", "--save-dir", saves};
  AddShotArgs(shots, folder.path(), args);
  ProcessResult run = PlayDemo(folder, kEvents, 262, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectShotsMatch("viewer", shots, folder.path());
  // Back on the list: the story still stands at the VIEWER command, no recollection is playing,
  // and saving stays off since the viewer was left for the scene.
  EXPECT_EQ(PrintedVariable(run.out, kStep), 2) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, kPlayContext), 0) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, kSaveControl), 2) << run.out;

  // The exit button: the script goes on past VIEWER and its SAVECTRL 0 allows saving again.
  ProcessResult left = PlayDemo(folder, kEvents + "300 click 1160 660\n", 320,
                                {"--var", "16", "--var", "53000", "--save-dir", saves});
  ASSERT_EQ(left.exitCode, 0) << left.err;
  EXPECT_EQ(PrintedVariable(left.out, kStep), 4) << left.out;
  EXPECT_EQ(PrintedVariable(left.out, kSaveControl), 0) << left.out;
}

// The gallery's sixth item is the evening park, a "#" composition of the background
// definitions: shown from the gallery it is the park with the tree and the lamp where the
// definition puts them, as the story's BG shows it.
TEST(ViewerDemo, GalleryShowsACompositionWhole) {
  TempFolder folder;
  const Shot shots[] = {{60, "composition"}};
  std::vector<std::string> args;
  AddShotArgs(shots, folder.path(), args);
  ProcessResult run = PlayDemo(folder, "0 drop /anywhere/VIEWER_DEMO.S\n20 click 1040 440\n", 62, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectShotsMatch("viewer", shots, folder.path());
}

// The music room names its pieces and marks the one that plays: the gallery's music (piece 1)
// goes on when the room opens, so piece 1 carries the mark; a click on piece 2 moves the mark.
TEST(ViewerDemo, MusicRoomMarksThePieceThatPlays) {
  TempFolder folder;
  const Shot shots[] = {{60, "music_room_first"}, {100, "music_room"}};
  std::vector<std::string> args{"--var", "53808"};
  AddShotArgs(shots, folder.path(), args);
  ProcessResult run = PlayDemo(folder,
                               "0 drop /anywhere/VIEWER_DEMO.S\n"
                               "30 click 480 660\n"   // the music room
                               "40 move 10 10\n"
                               "80 click 880 290\n"   // piece 2
                               "85 move 10 10\n",
                               102, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 53808), 2) << run.out;
  ExpectShotsMatch("viewer", shots, folder.path());
}

}  // namespace
}  // namespace tova::test
