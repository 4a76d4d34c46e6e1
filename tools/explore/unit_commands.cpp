/*
 * Handles the unit and report options of the command line. TakeUnitArg collects them into
 * UnitArgs, and ApplyUnitArgs checks them and moves them into the exploration Options, reading and
 * parsing a unit file when one is given. After a run, WriteReportFile stores the outcome,
 * MergeReportFiles reads several reports back into one Outcome, and AllPathsGood judges it.
 */
#include "tools/explore/unit_commands.h"

#include <cstdlib>

#include "platform/files.h"
#include "tools/explore/unit_files.h"

namespace tova::tool::explore {

namespace {

// Empty and absolute paths are returned unchanged. "out" with /work current becomes "/work/out".
std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  return platform::CurrentDirectory() + "/" + path;
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    error = path + ": cannot be read";
    return false;
  }
  text.assign(bytes->begin(), bytes->end());
  return true;
}

}  // namespace

// Returns false, with i unchanged, when args[i] is not one of the four options, when its value is
// missing, or when the --cut value is invalid. On success i is left on the value.
bool TakeUnitArg(const std::vector<std::string>& args, size_t& i, UnitArgs& out) {
  const std::string& arg = args[i];
  if (i + 1 >= args.size()) return false;
  const std::string& value = args[i + 1];
  if (arg == "--cut") {
    char* end = nullptr;
    const long depth = std::strtol(value.c_str(), &end, 10);
    // "12x" fails because end stops at 'x'. An empty value also fails, and so does a depth outside
    // 1..10000.
    if (value.empty() || *end != '\0' || depth < 1 || depth > 10000) return false;
    out.cutDepth = static_cast<int>(depth);
  } else if (arg == "--units") {
    out.unitsDir = value;
  } else if (arg == "--unit") {
    out.unitFile = value;
  } else if (arg == "--report") {
    out.report = value;
  } else {
    return false;
  }
  ++i;
  return true;
}

bool ApplyUnitArgs(UnitArgs& args, Options& options, std::string& error) {
  args.report = Absolute(args.report);
  // A cut depth and a units directory must come together or not at all.
  if ((args.cutDepth > 0) != !args.unitsDir.empty()) {
    error = "--cut and --units go together";
    return false;
  }
  if (args.cutDepth > 0) {
    // The directory is made with the path as given, and Options keeps it in absolute form.
    if (!platform::MakeDirectory(args.unitsDir)) {
      error = args.unitsDir + ": cannot be made";
      return false;
    }
    options.cutDepth = args.cutDepth;
    options.unitsDir = Absolute(args.unitsDir);
  }
  if (!args.unitFile.empty()) {
    std::string text;
    if (!ReadText(args.unitFile, text, error)) return false;
    std::string why;
    std::optional<std::vector<UnitCase>> unit = ParseUnit(text, why);
    if (!unit) {
      error = args.unitFile + ": " + why;
      return false;
    }
    options.replay = std::move(*unit);
  }
  return true;
}

bool WriteReportFile(const std::string& path, const Outcome& outcome, std::string& error) {
  const std::string text = FormatReport(outcome);
  if (!platform::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                 platform::FileAccess::Shared)) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

bool MergeReportFiles(const std::vector<std::string>& args, Outcome& merged, bool& json) {
  std::vector<Outcome> reports;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
      continue;
    }
    if (arg.rfind("-", 0) == 0) return false;
    std::string text, error;
    std::optional<Outcome> report;
    if (ReadText(arg, text, error)) {
      report = ParseReport(text, error);
      if (!report) error = arg + ": " + error;
    }
    if (!report) {
      merged.ok = false;
      merged.error = error;
      return true;
    }
    reports.push_back(std::move(*report));
  }
  if (reports.empty()) return false;
  merged = MergeReports(reports);
  return true;
}

// Only ending, cycle and merged count as good. An outcome with no results passes.
bool AllPathsGood(const Outcome& outcome) {
  for (const PathResult& r : outcome.results) {
    if (r.kind != "ending" && r.kind != "cycle" && r.kind != "merged") return false;
  }
  return true;
}

}  // namespace tova::tool::explore
