// "tova-tool new" then "tova-tool build": the game plays headless from its start through the
// choice to its ending, as a player clicking through it would.
#include <gtest/gtest.h>

#include <string>

#include "tool_game.h"

namespace tova::test {
namespace {

constexpr int kGameCleared = 50999;  // E999, set by GAMECLR
constexpr int kBranch = 1;           // V1: which case was taken

TEST(NewGame, BuildsAndPlaysThroughTheChoiceToItsEnding) {
  ToolGame game;
  MakeToolGame(game);
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  // The two choice buttons stand one above the other around y 250 (half the window's y);
  // clicking where a button will appear first advances the messages, then takes that case.
  struct Case {
    int y;
    int branch;
  };
  for (const Case& c : {Case{220, 1}, Case{280, 2}}) {
    SCOPED_TRACE(c.y);
    std::string input = "0 move 640 " + std::to_string(c.y) + "\n";
    for (int frame = 30; frame < 900; frame += 10) input += std::to_string(frame) + " click 640 " + std::to_string(c.y) + "\n";
    const std::string inputPath = game.folder.File("input.txt");
    ASSERT_TRUE(WriteText(inputPath, input));
    ProcessResult run = RunPlay(game.game, {"--frames", "900", "--input", inputPath, "--var", std::to_string(kBranch),
                                            "--var", std::to_string(kGameCleared)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedVariable(run.out, kBranch), c.branch) << run.out;
    EXPECT_EQ(PrintedVariable(run.out, kGameCleared), 1) << run.out;
  }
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
