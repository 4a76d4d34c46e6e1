// The demo's message-window scene played headless: pages typed and clicked through, a page with
// ruby and a face, the quick buttons under the mouse, the hidden window; auto mode and skip mode
// reaching the same later page, the skip passing only text already read. The start script begins
// with this scene; most runs start it again by dropping a file named TEXT_DEMO, as an author would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

// The demo's story: V10 numbers its pages (99 after the last), V11 counts the finished readings,
// and S802 holds the offset of the record the script last started.
constexpr int kPage = 10;
constexpr int kReadings = 11;
constexpr int kRecordOffset = 53802;

TEST(TextDemo, ClickedPagesMatchTheReviewedPictures) {
  TempFolder folder;
  const std::string input =
      "0 drop /anywhere/TEXT_DEMO.S\n"
      "0 move 640 300\n"
      "70 click 640 300\n"   // the first page is complete: on to the second
      "140 move 800 700\n"   // over the auto button
      "150 move 640 300\n"
      "160 click 640 300\n"  // third page
      "230 key 0x39\n";      // Space hides the window
  const Shot shots[] = {{60, "typed_page"}, {130, "ruby_and_face"}, {145, "buttons_hovered"}, {260, "window_hidden"}};
  std::vector<std::string> args;
  AddShotArgs(shots, folder.path(), args);
  args.push_back("--var");
  args.push_back("10");
  ProcessResult result = PlayDemo(folder, input, 270, args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(PrintedVariable(result.out, kPage), 3) << result.out;
  ExpectShotsMatch("text", shots, folder.path());
}

TEST(TextDemo, AutoModeAndSkipModeReachTheSameLaterPage) {
  TempFolder folder;
  const std::string saves = folder.File("save");
  ASSERT_TRUE(platform::MakeDirectory(saves));
  const std::vector<std::string> vars{"--var", std::to_string(kPage), "--var", std::to_string(kReadings),
                                      "--var", std::to_string(kRecordOffset)};
  std::vector<std::string> keptSaves = vars;
  keptSaves.insert(keptSaves.end(), {"--save-dir", saves});
  // A: auto mode on; the pages advance by themselves, and the global save keeps them as read.
  // The demo starts on its title: a dropped TEXT_DEMO starts the story at once, as before.
  const std::string story = "0 drop /anywhere/TEXT_DEMO.S\n";
  ProcessResult autoRun = PlayDemo(folder, story + "20 key 0x1E\n", 3000, keptSaves);
  ASSERT_EQ(autoRun.exitCode, 0) << autoRun.err;
  // Left Ctrl held on a first reading: the skip kind is the player's, read text only by default,
  // so skipping stops on the first page.
  ProcessResult unread = PlayDemo(folder, story + "20 key 0x1D down\n", 300, vars);
  ASSERT_EQ(unread.exitCode, 0) << unread.err;
  EXPECT_EQ(PrintedVariable(unread.out, kPage), 1) << unread.out;
  // Left Ctrl held once the story was read: it skips to the end.
  ProcessResult skipRun = PlayDemo(folder, story + "20 key 0x1D down\n", 300, keptSaves);
  ASSERT_EQ(skipRun.exitCode, 0) << skipRun.err;
  // Both went through the story to its end and wait at the same record: the first choice of the
  // choice scene that follows, which neither auto mode nor skipping answers.
  for (const ProcessResult* run : {&autoRun, &skipRun}) EXPECT_EQ(PrintedVariable(run->out, kPage), 99) << run->out;
  EXPECT_EQ(PrintedVariable(autoRun.out, kReadings), 1) << autoRun.out;
  const std::optional<int> autoAt = PrintedVariable(autoRun.out, kRecordOffset);
  ASSERT_TRUE(autoAt.has_value()) << autoRun.out;
  EXPECT_EQ(PrintedVariable(skipRun.out, kRecordOffset), autoAt) << skipRun.out;
  // Without either, the same frames stay on the first page.
  ProcessResult still = PlayDemo(folder, story, 300, vars);
  EXPECT_EQ(PrintedVariable(still.out, kPage), 1) << still.out;
  EXPECT_EQ(PrintedVariable(still.out, kReadings), 0) << still.out;
  EXPECT_NE(PrintedVariable(still.out, kRecordOffset), autoAt) << still.out;
}

TEST(TextDemo, PanicButtonShowsTheGameFolderPicture) {
  if (!std::filesystem::exists(DemoGameFolder() + "/PANIC.BMP")) {
    GTEST_SKIP() << "the demo build does not copy PANIC.BMP (written by tova-demo-art) into the game folder yet";
  }
  TempFolder folder;
  const std::string input =
      "0 drop /anywhere/TEXT_DEMO.S\n"
      "0 move 640 300\n"
      "80 click 520 700\n"    // quick button 16: the panic screen
      "140 click 640 300\n";  // any click leaves it
  ProcessResult result = PlayDemo(folder, input, 200, {"--shot", "120:" + folder.File("panic.png"), "--var", "10"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(PrintedVariable(result.out, kPage), 1) << result.out;  // the click did not advance the page
  EXPECT_TRUE(MatchesReference("text/panic", folder.File("panic.png")));
}

}  // namespace
}  // namespace tova::test
