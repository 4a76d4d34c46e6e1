/*
 * Expands the explorer's results into every distinct path to each ending. Each result lists the
 * state hash at each of its choices, and a merged result also lists the state it merged into, at
 * index path.size(). An index maps each state to the results and choice positions that left it.
 * Follow then prepends a merged path's choices to every continuation from its merge state,
 * recursing until it reaches an ending. At most maxPaths paths are kept for each ending, and a cut
 * flag marks the endings that had more.
 */
#include "tools/explore/ending_paths.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace tova::tool::explore {

namespace {

using Path = std::vector<std::string>;

struct PathOrder {
  // Paths are ordered shortest first and then by their texts, so {"b"} comes before {"a","a"}.
  bool operator()(const Path& a, const Path& b) const { return a.size() != b.size() ? a.size() < b.size() : a < b; }
};

struct Expansion {
  // Where each state was left by a choice: the result and the index of that choice on its path.
  std::unordered_map<uint64_t, std::vector<std::pair<const PathResult*, size_t>>> onwards;
  std::map<std::pair<std::string, int>, std::set<Path, PathOrder>> endings;
  std::map<std::pair<std::string, int>, bool> cut;
  // This stack stops the recursion from re-entering a merge state it is already expanding, which
  // would otherwise loop forever through merges that lead back to each other.
  std::vector<uint64_t> entered;  // the merge states being expanded (a state never repeats)
  size_t maxPaths = 0;
  // The budget drops on every call, including the top-level ones; once it is negative, each call
  // returns at once and the paths beyond it are not followed.
  long budget = 1000000;          // expansion steps in all: a bound for games with many merges

  void Follow(const PathResult& result, size_t from, Path prefix) {
    if (--budget < 0) return;
    prefix.insert(prefix.end(), result.path.begin() + static_cast<long>(std::min(from, result.path.size())),
                  result.path.end());
    if (result.kind == "ending") {
      const auto key = std::make_pair(result.script, result.line);
      std::set<Path, PathOrder>& paths = endings[key];
      if (paths.size() < maxPaths) paths.insert(std::move(prefix));
      else if (paths.count(prefix) == 0) cut[key] = true;
      return;
    }
    // Only a merged result whose states hold the extra merge state at index path.size() goes on;
    // other kinds, such as loop or budget, stop here.
    if (result.kind != "merged" || result.states.size() <= result.path.size()) return;
    const uint64_t state = result.states[result.path.size()];
    if (std::find(entered.begin(), entered.end(), state) != entered.end()) return;
    auto found = onwards.find(state);
    if (found == onwards.end()) return;
    entered.push_back(state);
    for (const auto& [next, at] : found->second) Follow(*next, at, prefix);
    entered.pop_back();
  }
};

}  // namespace

std::vector<EndingPaths> PathsToEndings(const std::vector<PathResult>& results, size_t maxPaths) {
  Expansion expansion;
  expansion.maxPaths = maxPaths;
  for (const PathResult& r : results) {
    for (size_t k = 0; k < r.path.size() && k < r.states.size(); ++k) expansion.onwards[r.states[k]].push_back({&r, k});
    // operator[] creates an empty entry, so each ending is listed even when the budget stops
    // Follow before a path reaches it.
    if (r.kind == "ending") expansion.endings[{r.script, r.line}];
  }
  for (const PathResult& r : results) expansion.Follow(r, 0, {});
  std::vector<EndingPaths> list;
  for (auto& [key, paths] : expansion.endings) {
    // The map yields script and then line order; cut[key] is false for any ending whose set never
    // overflowed.
    list.push_back({key.first, key.second, std::vector<Path>(paths.begin(), paths.end()), expansion.cut[key]});
  }
  return list;
}

}  // namespace tova::tool::explore
