// A game made the way an author makes one: "tova-tool new", then "tova-tool build". The tests of
// the author's tools change its scripts to make the cases they need.
#pragma once
#include <string>

#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {

struct ToolGame {
  TempFolder folder;
  std::string source;  // the game source folder
  std::string game;    // the built game folder
  ProcessResult made;  // "new", then "build" when "new" succeeded
};

// A new game's source folder, with the given scripts written over or beside the template's
// (name -> UTF-8 text; an empty text removes the script), built into a game folder.
void MakeToolGame(ToolGame& out, const std::vector<std::pair<std::string, std::string>>& scripts = {});

// The build cache the tests' builds share: the starter game's pictures are packed once per run.
std::string TestBuildCache();

// Runs "tova-tool COMMAND args...".
ProcessResult RunTool(const std::vector<std::string>& args);

}  // namespace tova::test
