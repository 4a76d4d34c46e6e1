// tova-tool explore: plays a game headless and takes every branch.
//   explore GAME_DIR [-j N] [--json] [--frames N] [--choices N] [--paths N] [--quiet]
// At each choice or click map the running path forks one process per further case; states
// already reached by another path are not explored again. Each path runs until the story
// ends (GAMECLR, or the story or the game stops), a script error is reported, it comes back to a
// choice in the same state (a loop without progress) or to a choice it took before with other
// values (a cycle, as in a game that returns to its start), or a budget runs out: --frames
// between two choices, --choices along one path, --paths in all. A path that reaches a choice
// in a state another path explores ends there too ("merged"). The report lists the endings with
// the choices that lead to each, the errors with theirs, loops, cycles, budgets, every path with
// its read-message coverage, and the scripts and
// labels no path reached (a label counts as reached when a path stopped between it and the next
// label, or read a message there; one passed within a single frame without a message is missed).
// Progress goes to standard error once a second. Exit status 1 when a path ended in an error, a
// loop, a budget or a crash.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tool.h"
#include "tools/explore/explorer.h"
#include "tools/explore/unit_commands.h"
#include "tools/json_text.h"

namespace tova::tool {

namespace {

using explore::Outcome;
using explore::PathResult;

int Usage() {
  std::fprintf(stderr,
               "usage: tova-tool explore GAME_DIR [-j N] [--json] [--frames N] [--choices N] [--paths N] [--quiet]\n"
               "         [--cut DEPTH --units DIR] [--unit FILE] [--report FILE]\n"
               "       tova-tool explore merge [--json] REPORT...\n");
  return 2;
}

bool Number(const std::string& text, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && out >= 1 && out <= 100000000;
}

std::string PathText(const std::vector<std::string>& path) {
  if (path.empty()) return "(no choice)";
  std::string text;
  for (size_t i = 0; i < path.size(); ++i) text += (i ? " > " : "") + path[i];
  return text;
}

std::string PathJson(const std::vector<std::string>& path) {
  std::string json = "[";
  for (size_t i = 0; i < path.size(); ++i) json += (i ? ", " : "") + JsonString(path[i]);
  return json + "]";
}

// One result per distinct place (and message), with the shortest path that leads there (the
// first in byte order among equals, so that reports do not depend on which process ran first).
std::vector<const PathResult*> Distinct(const Outcome& outcome, const std::string& kind) {
  std::map<std::string, const PathResult*> best;
  for (const PathResult& r : outcome.results) {
    if (r.kind != kind) continue;
    const std::string key = r.script + "\t" + std::to_string(r.line) + "\t" + r.message;
    auto found = best.find(key);
    if (found == best.end() || r.path.size() < found->second->path.size() ||
        (r.path.size() == found->second->path.size() && r.path < found->second->path)) {
      best[key] = &r;
    }
  }
  std::vector<const PathResult*> list;
  for (const auto& [key, r] : best) list.push_back(r);
  return list;
}

void PrintText(const Outcome& o) {
  static const char* kKinds[][2] = {{"ending", "endings"}, {"error", "errors"}, {"loop", "loops without progress"},
                                    {"cycle", "paths that come round to a choice taken before"},
                                    {"budget", "budgets run out"}, {"crash", "crashes"}};
  for (const auto& kind : kKinds) {
    std::vector<const PathResult*> list = Distinct(o, kind[0]);
    std::printf("%s: %zu\n", kind[1], list.size());
    for (const PathResult* r : list) {
      std::printf("  %s:%d%s%s\n    path: %s\n", r->script.c_str(), r->line, r->message.empty() ? "" : ": ",
                  r->message.c_str(), PathText(r->path).c_str());
    }
  }
  std::printf("paths: %zu\n", o.results.size());
  for (const PathResult& r : o.results) {
    std::printf("  %-7s %5.1f%% read  %s:%d  %s\n", r.kind.c_str(), r.coverage * 100, r.script.c_str(), r.line,
                PathText(r.path).c_str());
  }
  std::printf("scripts never reached: %zu\n", o.unreachedScripts.size());
  for (const std::string& s : o.unreachedScripts) std::printf("  %s\n", s.c_str());
  std::printf("labels never reached: %zu\n", o.unreachedLabels.size());
  for (const std::string& s : o.unreachedLabels) std::printf("  %s\n", s.c_str());
  std::printf("%ld paths, %ld reached a state already explored, %.2f s\n", o.paths, o.deduplicated, o.seconds);
}

void PrintJson(const Outcome& o) {
  auto items = [&](const char* kind, bool withMessage) {
    std::string json = "[";
    bool first = true;
    for (const PathResult* r : Distinct(o, kind)) {
      json += std::string(first ? "" : ",") + "\n    {\"path\": " + PathJson(r->path) + ", \"script\": " +
              JsonString(r->script) + ", \"line\": " + std::to_string(r->line);
      if (withMessage) json += ", \"message\": " + JsonString(r->message);
      json += "}";
      first = false;
    }
    return json + "]";
  };
  std::string paths = "[";
  for (size_t i = 0; i < o.results.size(); ++i) {
    const PathResult& r = o.results[i];
    char coverage[32];
    std::snprintf(coverage, sizeof coverage, "%.4f", r.coverage);
    paths += std::string(i ? "," : "") + "\n    {\"end\": " + JsonString(r.kind) + ", \"script\": " + JsonString(r.script) +
             ", \"line\": " + std::to_string(r.line) + ", \"coverage\": " + coverage + ", \"path\": " + PathJson(r.path) +
             "}";
  }
  paths += "]";
  auto names = [](const std::vector<std::string>& list) {
    std::string json = "[";
    for (size_t i = 0; i < list.size(); ++i) json += (i ? ", " : "") + JsonString(list[i]);
    return json + "]";
  };
  std::printf("{\n  \"endings\": %s,\n  \"errors\": %s,\n  \"loops\": %s,\n  \"cycles\": %s,\n  \"budgets\": %s,\n  \"crashes\": %s,\n"
              "  \"paths\": %s,\n  \"unreached_scripts\": %s,\n  \"unreached_labels\": %s,\n"
              "  \"paths_explored\": %ld,\n  \"deduplicated\": %ld,\n  \"seconds\": %.2f\n}\n",
              items("ending", false).c_str(), items("error", true).c_str(), items("loop", true).c_str(),
              items("cycle", true).c_str(), items("budget", true).c_str(), items("crash", true).c_str(), paths.c_str(),
              names(o.unreachedScripts).c_str(), names(o.unreachedLabels).c_str(), o.paths, o.deduplicated, o.seconds);
}

}  // namespace

int RunExplore(const Args& args) {
  if (!args.empty() && args[0] == "merge") {
    Outcome merged;
    bool json = false;
    if (!explore::MergeReportFiles(Args(args.begin() + 1, args.end()), merged, json)) return Usage();
    if (!merged.ok) return Failure("tova-tool explore merge", merged.error);
    if (json) PrintJson(merged);
    else PrintText(merged);
    return explore::AllPathsGood(merged) ? 0 : 1;
  }
  explore::Options options;
  explore::UnitArgs unitArgs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    long value = 0;
    if (arg == "-j" && hasValue && Number(args[i + 1], value)) {
      options.jobs = static_cast<int>(value), ++i;
    } else if (arg == "--frames" && hasValue && Number(args[i + 1], value)) {
      options.framesPerStep = static_cast<int>(value), ++i;
    } else if (arg == "--choices" && hasValue && Number(args[i + 1], value)) {
      options.maxChoices = static_cast<int>(value), ++i;
    } else if (arg == "--paths" && hasValue && Number(args[i + 1], value)) {
      options.maxPaths = value, ++i;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--quiet") {
      options.progress = false;
    } else if (explore::TakeUnitArg(args, i, unitArgs)) {
    } else if (options.gameDir.empty() && arg.rfind("-", 0) != 0) {
      options.gameDir = arg;
    } else {
      return Usage();
    }
  }
  if (options.gameDir.empty()) return Usage();
  std::string error;
  if (!explore::ApplyUnitArgs(unitArgs, options, error)) return Failure("tova-tool explore", error);
  Outcome outcome = explore::Explore(options);
  if (!outcome.ok) return Failure("tova-tool explore", outcome.error);
  // A job of a cut exploration writes its report for the merge, which judges the paths.
  if (!unitArgs.report.empty()) {
    return explore::WriteReportFile(unitArgs.report, outcome, error) ? 0 : Failure("tova-tool explore", error);
  }
  if (options.json) PrintJson(outcome);
  else PrintText(outcome);
  return explore::AllPathsGood(outcome) ? 0 : 1;
}

}  // namespace tova::tool
