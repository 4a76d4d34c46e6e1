/*
 * Turns unit cases and exploration outcomes into line-based text and back, and merges the outcomes
 * of separate jobs. The writers put a header line first, then one record a line whose free text
 * passes through Field, so it cannot split a record or a line. The parsers split the text with
 * Lines, check the header, pick each line's kind by its leading key with After, read numbers
 * through the bounded Integer and Decimal, and give up on the first bad line with a 1-based line
 * number in error. MergeReports works on already parsed outcomes.
 */
#include "tools/explore/unit_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace tova::tool::explore {

namespace {

constexpr const char* kUnitHeader = "tova-explore-unit 1";
constexpr const char* kReportHeader = "tova-explore-report 1";
// Joins the cases of one result's path inside its single PATH field, because tabs already separate
// the fields.
constexpr char kPathSeparator = '\x1f';

// Always returns at least one part: "" gives {""}, "a\tb" gives {"a","b"}, "a\t" gives {"a",""}.
// On the last part end is npos, and substr clamps the oversized count to the rest of the text.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Lines without their ends; a last line without a newline counts.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  // Only the one empty part left by a final newline is dropped: "a\nb\n" gives {"a","b"}, but
  // "a\n\n" keeps a blank line, which the parsers then reject; "" gives no lines.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A field written by this program: no tab, no newline.
std::string Field(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// errno is cleared first because strtol sets it only on overflow. The whole text must be used
// ("12x" fails); strtol still accepts leading blanks and a sign. The bounds are inclusive.
bool Integer(const std::string& text, long min, long max, long& out) {
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && out >= min && out <= max;
}

bool Decimal(const std::string& text, double& out) {
  if (text.empty() || text.size() > 32) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Comparisons with NaN are false, so "nan" fails the range test, and "inf" is above 1e12.
  return *end == '\0' && out >= 0 && out <= 1e12;
}

// The text after "KEY " when the line starts so.
bool After(const std::string& line, const char* key, std::string& rest) {
  // The key must be followed by exactly one space, so "paths" with no value does not match.
  const std::string prefix = std::string(key) + " ";
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  rest = line.substr(prefix.size());
  return true;
}

// Coverage is written with six decimals (0.5 gives "0.500000"). The separating tab before the path
// is always written, so an empty path still gives six fields.
std::string ResultLine(const PathResult& r) {
  char coverage[32];
  std::snprintf(coverage, sizeof coverage, "%.6f", r.coverage);
  std::string line = "result " + Field(r.kind) + "\t" + Field(r.script) + "\t" + std::to_string(r.line) + "\t" +
                     coverage + "\t" + Field(r.message) + "\t";
  for (size_t i = 0; i < r.path.size(); ++i) line += (i ? std::string(1, kPathSeparator) : "") + Field(r.path[i]);
  return line;
}

bool ParseResult(const std::string& text, PathResult& r) {
  const std::vector<std::string> fields = Split(text, '\t');
  long line = 0;
  if (fields.size() != 6 || fields[0].empty() || !Integer(fields[2], 0, 100000000, line) ||
      !Decimal(fields[3], r.coverage) || r.coverage > 1) {
    return false;
  }
  r.kind = fields[0];
  r.script = fields[1];
  r.line = static_cast<int>(line);
  r.message = fields[4];
  // An empty PATH field leaves path empty rather than {""}, which mirrors how an empty path is
  // written.
  if (!fields[5].empty()) r.path = Split(fields[5], kPathSeparator);
  return true;
}

}  // namespace

std::string FormatUnit(const std::vector<UnitCase>& cases) {
  std::string text = std::string(kUnitHeader) + "\n";
  for (const UnitCase& c : cases) text += "case " + std::to_string(c.index) + "\t" + Field(c.text) + "\n";
  return text;
}

std::optional<std::vector<UnitCase>> ParseUnit(const std::string& text, std::string& error) {
  const std::vector<std::string> lines = Lines(text);
  // A unit holding only the header line parses to an empty list of cases.
  if (lines.empty() || lines[0] != kUnitHeader) {
    error = "not a unit file (no \"" + std::string(kUnitHeader) + "\" line)";
    return std::nullopt;
  }
  std::vector<UnitCase> cases;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string rest;
    // "case " holds no tab, so this first tab in the line is also the first tab in rest.
    // Everything after it is the case text.
    const size_t tab = lines[i].find('\t');
    long index = 0;
    if (!After(lines[i], "case", rest) || tab == std::string::npos ||
        !Integer(rest.substr(0, rest.find('\t')), 0, 9999, index)) {
      error = "line " + std::to_string(i + 1) + ": expected \"case INDEX<TAB>TEXT\"";
      return std::nullopt;
    }
    cases.push_back({static_cast<int>(index), lines[i].substr(tab + 1)});
  }
  return cases;
}

std::string FormatReport(const Outcome& o) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", o.seconds);
  std::string text = std::string(kReportHeader) + "\npaths " + std::to_string(o.paths) + "\ndeduplicated " +
                     std::to_string(o.deduplicated) + "\nseconds " + seconds + "\n";
  for (const PathResult& r : o.results) text += ResultLine(r) + "\n";
  for (const std::string& s : o.unreachedScripts) text += "unreached-script " + Field(s) + "\n";
  for (const std::string& s : o.unreachedLabels) text += "unreached-label " + Field(s) + "\n";
  return text + "end\n";
}

std::optional<Outcome> ParseReport(const std::string& text, std::string& error) {
  const std::vector<std::string> lines = Lines(text);
  if (lines.empty() || lines[0] != kReportHeader) {
    error = "not a unit report (no \"" + std::string(kReportHeader) + "\" line)";
    return std::nullopt;
  }
  Outcome o;
  bool ended = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::string rest;
    long number = 0;
    PathResult result;
    // Once "end" has been seen, any further line makes good false and is reported as text after
    // "end".
    bool good = !ended;
    if (!good) {
    } else if (line == "end") {
      ended = true;
    } else if (After(line, "paths", rest)) {
      // The comma assigns o.paths even when Integer fails, but a failure returns nullopt, so no
      // half-read outcome escapes. Repeated lines overwrite the earlier value.
      good = Integer(rest, 0, 1000000000000, number), o.paths = number;
    } else if (After(line, "deduplicated", rest)) {
      good = Integer(rest, 0, 1000000000000, number), o.deduplicated = number;
    } else if (After(line, "seconds", rest)) {
      good = Decimal(rest, o.seconds);
    } else if (After(line, "result", rest)) {
      good = ParseResult(rest, result);
      if (good) o.results.push_back(std::move(result));
    } else if (After(line, "unreached-script", rest)) {
      o.unreachedScripts.push_back(rest);
    } else if (After(line, "unreached-label", rest)) {
      o.unreachedLabels.push_back(rest);
    } else {
      good = false;
    }
    if (!good) {
      error = "line " + std::to_string(i + 1) + ": " + (ended ? "text after \"end\"" : "not a report line");
      return std::nullopt;
    }
  }
  if (!ended) {
    error = "the report has no \"end\" line (its job did not finish)";
    return std::nullopt;
  }
  // ok is set only when every line was read and "end" was present.
  o.ok = true;
  return o;
}

Outcome MergeReports(const std::vector<Outcome>& reports) {
  Outcome merged;
  merged.ok = true;
  std::map<std::string, int> scriptVotes, labelVotes;
  for (const Outcome& r : reports) {
    merged.results.insert(merged.results.end(), r.results.begin(), r.results.end());
    merged.paths += r.paths;
    merged.deduplicated += r.deduplicated;
    merged.seconds += r.seconds;
    // Each report's list goes through a set, so a name listed twice in one report still counts one
    // vote.
    for (const std::string& s : std::set<std::string>(r.unreachedScripts.begin(), r.unreachedScripts.end())) {
      ++scriptVotes[s];
    }
    for (const std::string& s : std::set<std::string>(r.unreachedLabels.begin(), r.unreachedLabels.end())) {
      ++labelVotes[s];
    }
  }
  // Paths are compared as vectors of strings, case by case. The stable sort keeps equal paths in
  // report order.
  std::stable_sort(merged.results.begin(), merged.results.end(),
                   [](const PathResult& a, const PathResult& b) { return a.path < b.path; });
  // Unreached by every job, in the order the first report lists them.
  const int all = static_cast<int>(reports.size());
  if (!reports.empty()) {
    for (const std::string& s : reports[0].unreachedScripts) {
      // A name stays only when every report lists it: with three reports, 3 votes keeps it and 2
      // drops it. Resetting the vote to zero stops a name repeated in reports[0] from being added
      // twice.
      if (scriptVotes[s] == all) merged.unreachedScripts.push_back(s), scriptVotes[s] = 0;
    }
    for (const std::string& s : reports[0].unreachedLabels) {
      if (labelVotes[s] == all) merged.unreachedLabels.push_back(s), labelVotes[s] = 0;
    }
  }
  return merged;
}

}  // namespace tova::tool::explore
