// The tutorial's game (docs/tutorial/game) made as the tutorial makes it: "tova-tool new", its
// files copied over the starter's, "build"; then "check" finds nothing and "explore" reaches both
// endings with no error, loop or budget. Every source the tutorial quotes is a part of those
// files, so the text cannot drift from the game that is tested.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tool_game.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;

const std::string kTutorialDir = std::string(TOVA_SOURCE_DIR) + "/docs/tutorial/game";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The "end", "script" and "line" of each entry of explore's "paths" list.
struct PathEnd {
  std::string end;
  std::string script;
  std::string line;
};

std::string JsonField(const std::string& object, const std::string& key) {
  const std::string mark = "\"" + key + "\": ";
  size_t at = object.find(mark);
  if (at == std::string::npos) return "";
  at += mark.size();
  if (object[at] == '"') return object.substr(at + 1, object.find('"', at + 1) - at - 1);
  return object.substr(at, object.find_first_of(",}", at) - at);
}

std::vector<PathEnd> PathEnds(const std::string& json) {
  std::vector<PathEnd> ends;
  const size_t list = json.find("\"paths\": [");
  if (list == std::string::npos) return ends;
  const size_t listEnd = std::min(json.find("\"unreached_scripts\"", list), json.size());
  for (size_t at = json.find("{\"end\"", list); at != std::string::npos && at < listEnd; at = json.find("{\"end\"", at + 1)) {
    const std::string object = json.substr(at, json.find('}', at) - at + 1);
    ends.push_back({JsonField(object, "end"), Lower(JsonField(object, "script")), JsonField(object, "line")});
  }
  return ends;
}

TEST(Tutorial, TheFinalGameBuildsChecksCleanAndExploresToBothEndings) {
  TempFolder folder;
  const std::string source = folder.File("kawabe");
  const std::string game = folder.File("kawabe-game");
  ProcessResult made = RunTool({"new", source});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // The tutorial writes every script anew: the starter's are removed first, as its first step says.
  for (const auto& entry : fs::directory_iterator(source + "/scripts")) fs::remove(entry.path());
  fs::copy(kTutorialDir, source, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

  ProcessResult built = RunTool({"build", source, game, "--cache", TestBuildCache()});
  ASSERT_EQ(built.exitCode, 0) << built.out << built.err;

  ProcessResult checked = RunTool({"check", game, "--src", source});
  EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
  EXPECT_EQ(checked.out, "") << "check reports findings in the tutorial's game";

  ProcessResult explored = RunTool({"explore", game, "-j", "2", "--json", "--quiet"});
  EXPECT_EQ(explored.exitCode, 0) << explored.out << explored.err;
  std::set<std::string> endings;
  for (const PathEnd& end : PathEnds(explored.out)) {
    EXPECT_TRUE(end.end == "ending" || end.end == "cycle" || end.end == "merged")
        << "a path ends in " << end.end << " at " << end.script << ":" << end.line;
    if (end.end == "ending" && end.script == "ending") endings.insert(end.line);
  }
  EXPECT_EQ(endings.size(), 2u) << explored.out;
}

// The fenced blocks of tutorial.md that are not shell commands, each a run of whole lines of one
// of the game's files.
TEST(Tutorial, EverySourceTheTutorialQuotesIsInTheGame) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kTutorialDir)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".S" || extension == ".txt") files.push_back(ReadAll(entry.path().string()));
  }
  std::ifstream in(std::string(TOVA_SOURCE_DIR) + "/docs/tutorial.md");
  ASSERT_TRUE(in);
  int quoted = 0;
  bool inBlock = false;
  bool shell = false;
  std::string block;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      if (!inBlock) {
        inBlock = true;
        shell = line != "```";
        block.clear();
        continue;
      }
      inBlock = false;
      if (shell) continue;
      ++quoted;
      bool found = false;
      for (const std::string& file : files) found = found || ("\n" + file).find("\n" + block) != std::string::npos;
      EXPECT_TRUE(found) << "the tutorial quotes what no file of docs/tutorial/game holds:\n" << block;
      continue;
    }
    if (inBlock) block += line + "\n";
  }
  EXPECT_GT(quoted, 5);
}

}  // namespace
}  // namespace tova::test
