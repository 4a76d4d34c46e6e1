// One exploration: a coordinating process forks the first path, and every path forks a new
// process for each further case at each choice or click map it meets, so no path is ever
// replayed from the start. Each path ends in one result line in a shared file.
#pragma once
#include <string>
#include <vector>

namespace tova::tool::explore {

// A case taken on the way to a unit's subtree: its place among the cases offered, and its text
// (UTF-8), which must match when the unit is run.
struct UnitCase {
  int index = 0;
  std::string text;
};

struct Options {
  std::string gameDir;
  int jobs = 1;              // paths running at once
  int framesPerStep = 20000; // frames a path may run between two choices
  int maxChoices = 10000;    // choices along one path
  long maxPaths = 200000;    // paths started in all
  bool json = false;
  bool progress = true;
  std::vector<UnitCase> replay;  // a unit: cases taken from the start before exploring
  int cutDepth = 0;              // > 0: at this many choices, write units instead of going on
  std::string unitsDir;          // where the cut writes them
};

// A finished path as its result line records it.
struct PathResult {
  std::string kind;  // "ending", "error", "loop", "cycle", "merged", "budget", "crash"
  std::string script;
  int line = 0;
  std::string message;
  double coverage = 0;  // read messages / all messages, 0..1
  std::vector<std::string> path;  // chosen case texts, UTF-8
};

struct Outcome {
  std::vector<PathResult> results;
  std::vector<std::string> unreachedScripts;
  std::vector<std::string> unreachedLabels;  // "SCRIPT:LABEL"
  long deduplicated = 0;
  long paths = 0;
  double seconds = 0;
  bool ok = false;
  std::string error;
};

Outcome Explore(const Options& options);

}  // namespace tova::tool::explore
