// The command-line side of a cut exploration: the options that cut a game into units, run one
// unit or write a job's report, and the merge of reports.
//   explore GAME --cut DEPTH --units DIR [--report FILE]   explores the first DEPTH choices and
//       writes one unit file per case at that depth (paths that end sooner go in the report)
//   explore GAME --unit FILE [--report FILE]               explores the subtree of one unit
//   explore merge [--json] REPORT...                       prints the whole exploration's report
#pragma once
#include <string>
#include <vector>

#include "tools/explore/explorer.h"

namespace tova::tool::explore {

struct UnitArgs {
  int cutDepth = 0;
  std::string unitsDir;
  std::string unitFile;
  std::string report;
};

// Takes args[i] (and its value, moving i on) when it is one of the options above.
bool TakeUnitArg(const std::vector<std::string>& args, size_t& i, UnitArgs& out);
// Reads the unit file and sets the options; paths made absolute, as exploring enters the game.
bool ApplyUnitArgs(UnitArgs& args, Options& options, std::string& error);
bool WriteReportFile(const std::string& path, const Outcome& outcome, std::string& error);
// Reads every report and merges them; false for a usage error. A report that cannot be read
// leaves merged.ok false with the error.
bool MergeReportFiles(const std::vector<std::string>& args, Outcome& merged, bool& json);

// No path ended in an error, a loop, a budget or a crash.
bool AllPathsGood(const Outcome& outcome);

}  // namespace tova::tool::explore
