// "tova-tool explore" cut into units: the cut, every unit run as its own job by GNU Parallel,
// and the merge of their reports give the report of one exploration of the whole game. A unit
// that no longer matches the game, and a report cut short, are reported as such.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/files.h"
#include "tool_game.h"

namespace tova::test {
namespace {

using ::testing::HasSubstr;

// A tree of two cases per choice, `depth` choices deep; the leaves end the story, one of them
// in a missing picture. Every case below east-east CALLs a scene no other part of the tree reaches.
std::string Tree(const std::string& name, int depth) {
  if (depth == 0) {
    if (name == "東西東西") return "@BG #NO_SUCH,0\n";
    return name + "の終わり。\n@GAMECLR\n@JMP _start\n";
  }
  std::string text = name + "の分かれ道。\n@SELECT\n{\n";
  for (const char* side : {"東", "西"}) {
    const std::string next = name + side;
    text += "<" + next + "\n!V" + std::to_string(10 + depth) + "=" + (side == std::string("東") ? "1" : "2") + "\n";
    if (next.rfind("東東", 0) == 0) text += "@CALL EAST\n";
    text += Tree(next, depth - 1);
  }
  return text + "}\n";
}

// The first choice's west side ends at once: its ending lies above the cut.
std::string Start() {
  std::string east = Tree("東", 3);
  return "!S1=1\n@BG BG_ROOM,0\nはじめ。\n@SELECT\n{\n<東\n!V1=1\n" + east +
         "<西\n!V1=2\n西はすぐ終わる。\n@GAMECLR\n@JMP _start\n}\n";
}

// The report with the time taken left out and the list of every path sorted (its order follows
// which process finished first).
std::string Comparable(const std::string& report) {
  std::istringstream in(report);
  std::vector<std::string> lines, paths;
  std::string line;
  bool inPaths = false;
  while (std::getline(in, line)) {
    // Each ending's list of paths: a merge of unit reports keeps one path per ending so far.
    if (line.rfind("    path: ", 0) == 0) continue;
    if (line.rfind("paths: ", 0) == 0) inPaths = true;
    else if (inPaths && line.rfind("  ", 0) != 0) {
      std::sort(paths.begin(), paths.end());
      lines.insert(lines.end(), paths.begin(), paths.end());
      paths.clear();
      inPaths = false;
    } else if (inPaths) {
      paths.push_back(line);
      continue;
    }
    if (line.find(" paths, ") != std::string::npos && line.rfind(" s") == line.size() - 2) {
      line = line.substr(0, line.rfind(','));
    }
    lines.push_back(line);
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

ProcessResult Shell(const std::string& command) { return RunProcess("/bin/sh", {"-c", command}); }

TEST(ExploreUnits, CutRunWithParallelAndMergeEqualsOneExploration) {
  ToolGame game;
  MakeToolGame(game, {{"_start.S", Start()},
                      {"EAST.S", "!S1=1\n東の寄り道。\n@RETURN\n"},
                      {"UNUSED.S", "!S1=1\nだれも来ない。\n@RETURN\n"}});
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;

  ProcessResult whole = RunTool({"explore", game.game, "--quiet"});
  EXPECT_EQ(whole.exitCode, 1) << whole.err;  // the missing picture
  ASSERT_THAT(whole.out, HasSubstr("endings: 8\n"));
  ASSERT_THAT(whole.out, HasSubstr("errors: 1\n"));

  const std::string units = game.folder.File("units");
  ProcessResult cut = RunTool({"explore", game.game, "--quiet", "--cut", "2", "--units", units, "--report",
                               units + "/top.report"});
  ASSERT_EQ(cut.exitCode, 0) << cut.err;
  std::vector<std::string> unitFiles;
  for (const std::string& name : platform::ListDirectory(units)) {
    if (name.size() > 5 && name.substr(name.size() - 5) == ".unit") unitFiles.push_back(name);
  }
  // East at the first choice; both cases at the second.
  std::sort(unitFiles.begin(), unitFiles.end());
  EXPECT_EQ(unitFiles, (std::vector<std::string>{"unit-0-0.unit", "unit-0-1.unit"}));

  ProcessResult jobs = Shell("cd '" + units + "' && ls *.unit | parallel --will-cite -j 2 '" + ToolPath() +
                             "' explore '" + game.game + "' --quiet --unit {} --report {.}.report");
  ASSERT_EQ(jobs.exitCode, 0) << jobs.out << jobs.err;

  ProcessResult merged = Shell("cd '" + units + "' && '" + ToolPath() + "' explore merge *.report");
  EXPECT_EQ(merged.exitCode, 1) << merged.err;
  EXPECT_EQ(Comparable(merged.out), Comparable(whole.out));
  // The scene only the east units reach is reached in the merge; the unused one and the starter
  // game's own title and story, which this start script never goes to, are not.
  EXPECT_THAT(merged.out, HasSubstr("scripts never reached: 3\n  STITLE\n  STORY\n  UNUSED\n"));
}

TEST(ExploreUnits, AUnitThatNoLongerMatchesAndABrokenReportAreReported) {
  ToolGame game;
  MakeToolGame(game, {{"_start.S", Start()}, {"EAST.S", "!S1=1\n東の寄り道。\n@RETURN\n"}});
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  const std::string stale = game.folder.File("stale.unit");
  WriteText(stale, "tova-explore-unit 1\ncase 0\t北\n");
  ProcessResult run = RunTool({"explore", game.game, "--quiet", "--unit", stale});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("the unit's path does not go on here (no case \"北\")"));

  struct Bad {
    const char* text;
    const char* says;
  };
  for (const Bad& bad : {Bad{"case 0\t東\n", "not a unit file"}, Bad{"tova-explore-unit 1\ncase x\t東\n", "line 2"},
                         Bad{"tova-explore-unit 1\ncase 0 東\n", "line 2"}}) {
    WriteText(stale, bad.text);
    ProcessResult refused = RunTool({"explore", game.game, "--quiet", "--unit", stale});
    EXPECT_EQ(refused.exitCode, 1) << bad.text;
    EXPECT_THAT(refused.err, HasSubstr(bad.says)) << bad.text;
  }

  const std::string report = game.folder.File("cut.report");
  for (const Bad& bad : {Bad{"tova-explore-report 1\npaths 3\n", "no \"end\" line"},
                         Bad{"tova-explore-report 1\nresult ending\t_START\tx\t0.5\t\t東\nend\n", "line 2"},
                         Bad{"tova-explore-report 1\nend\npaths 1\n", "text after \"end\""}}) {
    WriteText(report, bad.text);
    ProcessResult refused = RunTool({"explore", "merge", report});
    EXPECT_EQ(refused.exitCode, 1) << bad.text;
    EXPECT_THAT(refused.err, HasSubstr(bad.says)) << bad.text;
  }
}

}  // namespace
}  // namespace tova::test
