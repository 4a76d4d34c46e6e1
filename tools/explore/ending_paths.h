// Every distinct path to each ending. A path that reaches a choice in a state another path
// explores ends there ("merged"); the ways on from that state are the other paths' ways on from
// it, so a merged path's choices followed by each of those make the paths it stands for.
#pragma once
#include <string>
#include <vector>

#include "tools/explore/explorer.h"

namespace tova::tool::explore {

struct EndingPaths {
  std::string script;
  int line = 0;
  std::vector<std::vector<std::string>> paths;  // distinct, shortest first, then in byte order
  bool cut = false;                             // more paths than maxPaths reach it
};

// The endings in script and line order, each with its paths (at most maxPaths of them).
std::vector<EndingPaths> PathsToEndings(const std::vector<PathResult>& results, size_t maxPaths = 1000);

}  // namespace tova::tool::explore
