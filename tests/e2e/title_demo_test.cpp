// The demo's title screen as a player meets it: shown at start with its words lit under the
// pointer, a new story started from it and continued from a save after a restart, and reached
// again by "タイトルへ戻る" from play and from the configuration screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

// The title's words (the ":TITLE" map of demo/scripts/_MAP.S), the save button of the message
// window, the first slot of the save screen, its back button, the panel's YES and the
// configuration screen's "タイトルへ", as demo/config.txt and the demo's pictures place them.
constexpr const char* kStart = "1040 278";
constexpr const char* kContinue = "1040 346";
constexpr const char* kConfig = "1040 482";
constexpr const char* kSaveButton = "1012 702";
constexpr const char* kFirstSlot = "340 160";
constexpr const char* kBackButton = "1170 675";
constexpr const char* kPanelYes = "510 404";
constexpr const char* kConfigToTitle = "130 665";

constexpr int kTitleShown = 9;   // V9: how many times the title has been shown
constexpr int kTextPage = 10;    // V10: TEXT_DEMO's page
constexpr int kPlayContext = 1;  // S1 is variable 53001
constexpr const char* kPlayContextVar = "53001";
constexpr const char* kSaveControlVar = "53000";  // S0: 0 saving allowed, 1 loading only

bool SamePixels(const Picture& a, const Picture& b) {
  return a.width > 0 && a.width == b.width && a.height == b.height && a.bgra == b.bgra;
}

TEST(TitleDemo, StartsOnTheTitleWithTheWordUnderThePointerLit) {
  TempFolder out;
  const Shot shots[] = {{60, "title"}, {80, "title_continue_lit"}};
  std::vector<std::string> args = {"--var", std::to_string(kTitleShown), "--var", kPlayContextVar, "--var", kSaveControlVar};
  AddShotArgs(shots, out.path(), args);
  const ProcessResult run = PlayDemo(out, "0 move 10 10\n70 move " + std::string(kContinue) + "\n", 81, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, kTitleShown), 1) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, 53001), 0) << "no story is played on the title";
  EXPECT_EQ(PrintedVariable(run.out, 53000), 1) << "the title allows loading, not saving";
  ExpectShotsMatch("title", shots, out.path());
}

// A player starts the story, saves and quits; the next start takes "つづきから" and is back on the
// page of the newest save as it was saved: a save made on the save screen, a quick save (S) alone,
// and a quick save made after a save on the save screen.
TEST(TitleDemo, StartSaveThenContinueAfterARestart) {
  const std::string start = "0 move 10 10\n60 click " + std::string(kStart) + "\n64 move 10 10\n";
  const std::string screenSave = "300 click " + std::string(kSaveButton) + "\n340 click " + kFirstSlot + "\n370 click " +
                                 kBackButton + "\n";
  struct Case {
    const char* name;
    std::string input;
    int saveFrame;  // the frame whose picture the load must bring back
    const char* slotFile;
  };
  const Case cases[] = {
      {"save_screen", start + screenSave, 300, "save01.sav"},
      {"quick_save_only", start + "300 key s\n", 300, nullptr},
      {"quick_save_after_screen_save", start + screenSave + "400 click 640 400\n460 key s\n", 460, "save01.sav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder out;
    const std::vector<std::string> folders = PlayerFolderArgs(out.path());
    ASSERT_FALSE(folders.empty());

    std::vector<std::string> args = folders;
    args.insert(args.end(), {"--shot", std::to_string(c.saveFrame - 1) + ":" + out.File("at_save.png"), "--var",
                             std::to_string(kTextPage)});
    const ProcessResult first = PlayDemo(out, c.input, c.saveFrame + 80, args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    if (c.slotFile) ASSERT_TRUE(platform::FileExists(out.File("save/" + std::string(c.slotFile))));
    const std::optional<int> savedPage = PrintedVariable(first.out, kTextPage);
    ASSERT_TRUE(savedPage.has_value()) << first.out;

    // The click-wait mark's animation step is not part of a save: one capture every 6 frames over
    // its 8 steps meets every step once.
    constexpr int kSteps = 8, kTicks = 6, kAfterLoad = 160;
    args = folders;
    args.insert(args.end(), {"--var", std::to_string(kTextPage), "--var", kPlayContextVar, "--var", kSaveControlVar});
    auto afterLoad = [&](int step) { return out.File("after_" + std::to_string(step) + ".png"); };
    for (int step = 0; step < kSteps; ++step) {
      args.insert(args.end(), {"--shot", std::to_string(kAfterLoad + step * kTicks) + ":" + afterLoad(step)});
    }
    const ProcessResult second = PlayDemo(out, "0 move 10 10\n60 click " + std::string(kContinue) + "\n64 move 10 10\n",
                                          kAfterLoad + kSteps * kTicks, args);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(PrintedVariable(second.out, kTextPage), savedPage) << second.out;
    EXPECT_EQ(PrintedVariable(second.out, 53001), kPlayContext) << second.out;
    EXPECT_EQ(PrintedVariable(second.out, 53000), 0) << "the loaded story may be saved again";
    const Picture atSave = LoadPicture(out.File("at_save.png"));
    bool found = false;
    for (int step = 0; step < kSteps && !found; ++step) found = SamePixels(LoadPicture(afterLoad(step)), atSave);
    EXPECT_TRUE(found) << "no frame after つづきから equals the frame at save time; the first: "
                       << FramesEqual("continue", LoadPicture(afterLoad(0)), atSave).message();
  }
}

// "タイトルへ戻る" from the window menu during play, and the configuration screen's "タイトルへ"
// opened from the title: both ask, and YES shows the title again with no story in play. (The new
// story's GAMEINIT clears V9, so the title counts one showing after play, two after the
// configuration.)
TEST(TitleDemo, BackToTheTitleFromPlayAndFromTheConfigurationScreen) {
  struct Case {
    const char* name;
    std::string input;
    int titleShown;
  };
  const Case cases[] = {
      {"from_play",
       "0 move 10 10\n60 click " + std::string(kStart) + "\n64 move 10 10\n300 menu タイトルへ戻る\n" + "320 move " +
           kPanelYes + "\n330 click " + kPanelYes + "\n",
       1},
      {"from_config",
       "0 move 10 10\n60 click " + std::string(kConfig) + "\n100 click " + kConfigToTitle + "\n" + "120 move " + kPanelYes +
           "\n130 click " + kPanelYes + "\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder out;
    const ProcessResult run = PlayDemo(out, c.input, 451,
                                       {"--var", std::to_string(kTitleShown), "--var", kPlayContextVar, "--shot",
                                        "125:" + out.File("question.png"), "--shot", "450:" + out.File("back.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, kTitleShown), c.titleShown) << run.out;
    EXPECT_EQ(PrintedVariable(run.out, 53001), 0) << run.out;
    EXPECT_TRUE(MatchesReference("title/title", out.File("back.png")));
    if (std::string(c.name) == "from_config") {
      EXPECT_TRUE(MatchesReference("title/question_over_config", out.File("question.png")));
    }
  }
}

}  // namespace
}  // namespace tova::test
