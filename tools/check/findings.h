// A problem a check reports: where, and what.
#pragma once
#include <string>
#include <vector>

namespace tova::tool::check {

struct Finding {
  std::string script;  // UTF-8: the script (or file) the problem is in
  int line = 0;        // 1-based source line; 0 for the whole file
  std::string message; // UTF-8
};

using Findings = std::vector<Finding>;

struct GameData;

// The checks, each adding what it finds.
void CheckReferences(const GameData& game, Findings& out);  // names the archives cannot resolve
void CheckFlow(const GameData& game, Findings& out);        // labels never jumped to, unreachable code
void CheckGlobals(const GameData& game, Findings& out);     // "_start", "stitle", definitions, configuration
void CheckSource(const GameData& game, Findings& out);      // what the compiler accepts silently (from sources)

}  // namespace tova::tool::check
