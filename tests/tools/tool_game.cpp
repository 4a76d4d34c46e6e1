/*
 * Makes a test game the way an author would: "new" writes the source folder, the given scripts
 * replace or remove the template's, then "build" packs it into the game folder through one shared
 * build cache.
 */
#include "tool_game.h"

#include <filesystem>

namespace tova::test {

std::string TestBuildCache() { return std::string(TOVA_BINARY_DIR) + "/test-build-cache"; }

ProcessResult RunTool(const std::vector<std::string>& args) { return RunProcess(ToolPath(), args); }

void MakeToolGame(ToolGame& out, const std::vector<std::pair<std::string, std::string>>& scripts) {
  out.source = out.folder.File("src");
  out.game = out.folder.File("game");
  out.made = RunTool({"new", out.source});
  // Stop here so made keeps the failed "new" result and nothing is built.
  if (out.made.exitCode != 0) return;
  for (const auto& [name, text] : scripts) {
    const std::string path = out.source + "/scripts/" + name;
    // An empty text deletes the template's script instead of writing an empty file.
    if (text.empty()) std::filesystem::remove(path);
    else WriteText(path, text);
  }
  out.made = RunTool({"build", out.source, out.game, "--cache", TestBuildCache()});
}

}  // namespace tova::test
