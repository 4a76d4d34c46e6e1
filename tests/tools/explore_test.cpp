// "tova-tool explore" on games made with "tova-tool new": every ending is reported with every
// series of choices that leads to it, the one path that meets a missing picture is reported with its
// choices, and the demo (which comes back to its start) ends no path in an error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files.h"
#include "tool_game.h"

namespace tova::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Two choices deep: the first case's first case ends here, its second meets a missing
// picture; the second case ends in another script.
constexpr const char* kNestedStart =
    "!S1=1\n"            // 1
    "@BG BG_ROOM,0\n"    // 2
    "はじめ。\n"         // 3
    "@SELECT\n"          // 4
    "{\n"                // 5
    "<上\n"              // 6
    "@SELECT\n"          // 7
    "{\n"                // 8
    "<上の一\n"          // 9
    "一の終わり。\n"     // 10
    "@GAMECLR\n"         // 11
    "@JMP _start\n"      // 12
    "<上の二\n"          // 13
    "@BG #NO_SUCH,0\n"   // 14
    "二の終わり。\n"     // 15
    "@GAMECLR\n"         // 16
    "@JMP _start\n"      // 17
    "}\n"                // 18
    "<下\n"              // 19
    "@JMP ENDB\n"        // 20
    "}\n";               // 21
constexpr const char* kNestedEnd = "!S1=1\n下の終わり。\n@GAMECLR\n@JMP _start\n";

TEST(Explore, NestedChoicesReportEveryEndingAndThePathToTheMissingPicture) {
  ToolGame game;
  MakeToolGame(game, {{"_start.S", kNestedStart}, {"ENDB.S", kNestedEnd}});
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  for (const char* jobs : {"1", "2"}) {
    SCOPED_TRACE(std::string("-j ") + jobs);
    ProcessResult run = RunTool({"explore", game.game, "--json", "-j", jobs});
    EXPECT_EQ(run.exitCode, 1) << run.err;  // the missing picture
    EXPECT_THAT(run.out, HasSubstr("\"endings\": [\n"
                                   "    {\"path\": [\"下\"], \"every_path\": [[\"下\"]], \"script\": \"ENDB\", \"line\": 3},\n"
                                   "    {\"path\": [\"上\", \"上の一\"], \"every_path\": [[\"上\", \"上の一\"]], \"script\": "
                                   "\"_START\", \"line\": 11}],"));
    EXPECT_THAT(run.out, HasSubstr("\"errors\": [\n    {\"path\": [\"上\", \"上の二\"], \"script\": \"_START\", \"line\": 14, "
                                   "\"message\": "));
    EXPECT_THAT(run.out, HasSubstr("NO_SUCH"));
    EXPECT_THAT(run.out, HasSubstr("\"loops\": [],\n  \"cycles\": [],\n  \"budgets\": [],\n  \"crashes\": [],"));
  }
}

TEST(Explore, ANewGamePlaysToItsEndingOnEveryPath) {
  ToolGame game;
  MakeToolGame(game);
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  ProcessResult run = RunTool({"explore", game.game, "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_THAT(run.out, HasSubstr("\"errors\": [],"));
  // The title's "はじめから" leads to the choice; both cases end at the same GAMECLR: one ending
  // with both paths (and "つづきから" reaches it too, from the automatic save the choice made).
  // Quitting from the title is the other ending.
  EXPECT_THAT(run.out, HasSubstr("[\"はじめから\", \"山へ行く\"], [\"はじめから\", \"海へ行く\"]], "
                                 "\"script\": \"STORY\", \"line\": 61}"));
  EXPECT_THAT(run.out, HasSubstr("{\"path\": [\"終了\", \"YES\"], "));
  EXPECT_THAT(run.out, HasSubstr("\"loops\": [],"));
  EXPECT_THAT(run.out, HasSubstr("\"budgets\": [],"));
}

// Two choices in a row that change nothing: after either first case the second choice is met in
// the same state, so one path stops there ("merged"); the ending still lists all four paths.
TEST(Explore, PathsThatMeetInOneStateAreEachListedAtTheirEnding) {
  ToolGame game;
  MakeToolGame(game, {{"_start.S", "!S1=1\nはじめ。\n@SELECT\n{\n<一\n<二\n}\nつぎ。\n@SELECT\n{\n<三\n<四\n}\n"
                                   "おしまい。\n@GAMECLR\n@JMP _start\n"}});
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  for (const char* jobs : {"1", "2"}) {
    SCOPED_TRACE(std::string("-j ") + jobs);
    ProcessResult run = RunTool({"explore", game.game, "-j", jobs, "--quiet"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("endings: 1\n  _START:15\n    path: 一 > 三\n    path: 一 > 四\n    path: 二 > 三\n"
                                   "    path: 二 > 四\nerrors: 0\n"));
    EXPECT_THAT(run.out, HasSubstr("merged"));
  }
}

TEST(Explore, TheDemoEndsNoPathInAnError) {
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  ProcessResult run = RunTool({"explore", DemoGameFolder(), "--json", "-j", "2", "--quiet"});
  EXPECT_THAT(run.out, HasSubstr("\"errors\": [],"));
  EXPECT_THAT(run.out, HasSubstr("\"loops\": [],"));
  // The explorer does not yet work the load and configuration screens: the title's two items that
  // open them end on the frame budget, and they are the only paths that do.
  size_t budgets = 0;
  for (size_t at = run.out.find("\"end\": \"budget\""); at != std::string::npos;
       at = run.out.find("\"end\": \"budget\"", at + 1)) {
    ++budgets;
  }
  EXPECT_EQ(budgets, 2u) << run.out;
  EXPECT_THAT(run.out, HasSubstr("\"script\": \"STITLE\", \"line\": 31, \"coverage\": 0.0000, \"path\": [\"ロード\"]}"));
  EXPECT_THAT(run.out, HasSubstr("\"script\": \"STITLE\", \"line\": 34, \"coverage\": 0.0000, \"path\": [\"設定\"]}"));
  EXPECT_EQ(run.exitCode, budgets == 0 ? 0 : 1) << run.err;
  // The map screen and the quit question are choices of their own: both open destinations and
  // both answers are taken, and every scene of the chain is reached.
  EXPECT_THAT(run.out, HasSubstr("\"MAP a\", \"辞典を見る\", \"YES\"]"));
  EXPECT_THAT(run.out, HasSubstr("\"MAP b\", \"辞典を見る\", \"NO\"]"));
  EXPECT_THAT(run.out, HasSubstr("\"unreached_scripts\": [],"));
}

}  // namespace
}  // namespace tova::test
