// "tova-tool new" then "tova-tool build": the game starts on its title, plays from "はじめから"
// through the choice to its ending and back to the title, saves and loads with S and L, shows its
// save screen with the slots' pictures, and gets a registry key of its own.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/files.h"
#include "support/frame_check.h"
#include "tool_game.h"

namespace tova::test {
namespace {

constexpr int kGameCleared = 50999;  // E999, set by GAMECLR
constexpr int kBranch = 1;           // V1: which case was taken
constexpr const char* kPlayContext = "53001";
// "はじめから" on the title; the quick-save page's tab of the save screen.
constexpr const char* kStartWord = "1040 328";
constexpr const char* kQuickTab = "680 62";

std::string Input(const std::string& lines, const ToolGame& game) {
  const std::string path = game.folder.File("input.txt");
  EXPECT_TRUE(WriteText(path, lines));
  return path;
}

bool SamePixels(const Picture& a, const Picture& b) {
  return a.width > 0 && a.width == b.width && a.height == b.height && a.bgra == b.bgra;
}

TEST(NewGame, PlaysFromItsTitleThroughTheChoiceToItsEndingAndBack) {
  ToolGame game;
  MakeToolGame(game);
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  // The two choice buttons stand one above the other around y 250 (half the window's y);
  // clicking where a button will appear first advances the messages, then takes that case.
  struct Case {
    int y;
    int branch;
  };
  for (const Case& c : {Case{200, 1}, Case{280, 2}}) {
    SCOPED_TRACE(c.y);
    std::string input = "0 move 10 10\n20 click " + std::string(kStartWord) + "\n";
    for (int frame = 60; frame < 1100; frame += 10) input += std::to_string(frame) + " click 640 " + std::to_string(c.y) + "\n";
    ProcessResult run = RunPlay(game.game, {"--frames", "1100", "--input", Input(input, game), "--var", std::to_string(kBranch),
                                            "--var", std::to_string(kGameCleared), "--var", kPlayContext});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, kBranch), c.branch) << run.out;
    EXPECT_EQ(PrintedVariable(run.out, kGameCleared), 1) << run.out;
    EXPECT_EQ(PrintedVariable(run.out, 53001), 0) << "back on the title after the ending";
  }
}

// S saves the page on the quick-save page, a click moves on, L loads it: the frame after the load
// equals the frame at save time. The save screen then shows the quick save's slot with its
// picture.
TEST(NewGame, QuickSaveAndLoadBringBackThePageAndTheSaveScreenShowsIt) {
  ToolGame game;
  MakeToolGame(game);
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  // The click-wait mark's animation step is not part of a save: one capture every 6 frames over
  // its 8 steps meets every step once.
  constexpr int kSteps = 8, kTicks = 6, kAfterLoad = 420;
  const Shot shots[] = {{kAfterLoad + kSteps * kTicks + 40, "save_screen_quick_page"}};
  std::vector<std::string> args = {"--frames", std::to_string(kAfterLoad + kSteps * kTicks + 41), "--shot",
                                   "249:" + game.folder.File("at_save.png"), "--shot", "330:" + game.folder.File("moved_on.png")};
  for (int step = 0; step < kSteps; ++step) {
    args.insert(args.end(), {"--shot", std::to_string(kAfterLoad + step * kTicks) + ":" + game.folder.File("after_" + std::to_string(step) + ".png")});
  }
  AddShotArgs(shots, game.folder.path(), args);
  const std::string input = "0 move 10 10\n20 click " + std::string(kStartWord) +
                            "\n24 move 10 10\n"
                            "250 key 0x1F\n"         // S: quick save
                            "300 click 640 400\n"    // the next page
                            "360 key 0x26\n"         // L: quick load
                            "470 menu セーブ\n"
                            "500 click " + std::string(kQuickTab) + "\n" +
                            "504 move 10 10\n";
  args.insert(args.end(), {"--input", Input(input, game)});
  ProcessResult run = RunPlay(game.game, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Picture atSave = LoadPicture(game.folder.File("at_save.png"));
  EXPECT_FALSE(SamePixels(LoadPicture(game.folder.File("moved_on.png")), atSave)) << "the click did not move on";
  bool found = false;
  for (int step = 0; step < kSteps && !found; ++step) {
    found = SamePixels(LoadPicture(game.folder.File("after_" + std::to_string(step) + ".png")), atSave);
  }
  EXPECT_TRUE(found) << "no frame after L equals the frame at S; the first: "
                     << FramesEqual("quick-load", LoadPicture(game.folder.File("after_0.png")), atSave).message();
  ExpectShotsMatch("new_game", shots, game.folder.path());
}

TEST(NewGame, EachNewGameHasARegistryKeyOfItsOwn) {
  ToolGame first, second;
  MakeToolGame(first);
  MakeToolGame(second);
  ASSERT_EQ(first.made.exitCode, 0) << first.made.err;
  ASSERT_EQ(second.made.exitCode, 0) << second.made.err;
  const std::regex keyLine("\nregistry_key = (src-[0-9a-f]{8})\n");
  std::smatch a, b;
  const std::string textA = ReadAll(first.source + "/config.txt"), textB = ReadAll(second.source + "/config.txt");
  ASSERT_TRUE(std::regex_search(textA, a, keyLine)) << textA.substr(0, 800);
  ASSERT_TRUE(std::regex_search(textB, b, keyLine));
  EXPECT_NE(a[1].str(), b[1].str());
  EXPECT_EQ(textA.find("my-game"), std::string::npos) << "the template's old shared key";
}

TEST(NewGame, RefusesToWriteOverAnExistingGame) {
  ToolGame game;
  MakeToolGame(game);
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  ProcessResult again = RunTool({"new", game.source});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.err.find("exists already"), std::string::npos) << again.err;
}

}  // namespace
}  // namespace tova::test
