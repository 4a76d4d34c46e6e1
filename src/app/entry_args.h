// The game executable's command line: tova [GAME_DIR], tova --help, tova --version.
#pragma once
#include <string>
#include <vector>

namespace tova {

struct EntryArgs {
  enum Action { Run, Help, Version, Error };
  Action action = Run;
  std::string gameFolder;  // Run: the folder named, empty for the current folder
  std::string error;       // Error: what was wrong (English)
};

// args without the program name.
EntryArgs ParseEntryArgs(const std::vector<std::string>& args);

// The text of --help.
std::string EntryUsage();

}  // namespace tova
