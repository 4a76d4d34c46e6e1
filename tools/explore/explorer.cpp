#include "tools/explore/explorer.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/engine.h"
#include "app/input.h"
#include "app/game_run.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/line_log.h"
#include "platform/settings_store.h"
#include "platform/sjis.h"
#include "platform/temp_folder.h"
#include "text/choice.h"
#include "text/message_text.h"
#include "tools/explore/game_index.h"
#include "tools/explore/screen_steps.h"
#include "tools/explore/shared_run.h"
#include "tools/explore/unit_files.h"

namespace tova::tool::explore {

namespace {

constexpr size_t kStateSlots = size_t{1} << 21;
constexpr char kPathSeparator = '\x1f';
constexpr int kGameClearedFlag = 999;  // E999, set by GAMECLR

// The first script error of a path, taken from the engine's error reports
// ("run-time SCRIPT:LINE: message").
class ErrorCapture : public platform::LineLog {
 public:
  void WriteLine(const std::string& utf8) override {
    if (seen) return;
    seen = true;
    std::string rest = utf8.substr(utf8.find(' ') + 1);
    size_t colon = rest.find(':');
    size_t second = colon == std::string::npos ? std::string::npos : rest.find(':', colon + 1);
    if (second == std::string::npos) {
      message = utf8;
      return;
    }
    script = rest.substr(0, colon);
    line = std::atoi(rest.c_str() + colon + 1);
    message = rest.substr(second + 1);
    if (!message.empty() && message[0] == ' ') message.erase(0, 1);
  }
  bool seen = false;
  std::string script;
  int line = 0;
  std::string message;
};

uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
  return hash;
}

// The story's state at a choice: where the story stands and every per-game variable.
// Global variables (read marks, unlocks, the player's settings) are left out: they do not
// change where the story can go from here.
uint64_t StateHash(const Engine& engine) {
  const ScriptState& script = engine.script;
  const ScriptSlot& slot = script.slots[0];
  const Variables& vars = engine.vars;
  uint64_t h = 0xCBF29CE484222325ull;
  h = Fnv(h, slot.name.data(), slot.name.size());
  h = Fnv(h, &slot.position, sizeof slot.position);
  h = Fnv(h, &script.blockDepth, sizeof script.blockDepth);
  h = Fnv(h, &script.callDepth, sizeof script.callDepth);
  for (int i = 0; i < script.callDepth; ++i) {
    const CallLevel& level = script.callStack[i];
    h = Fnv(h, level.script.data(), level.script.size());
    h = Fnv(h, &level.returnPosition, sizeof level.returnPosition);
  }
  h = Fnv(h, vars.v, sizeof vars.v);
  h = Fnv(h, vars.b, 20000);  // from B20000 on they are global
  const size_t flags = std::hash<std::bitset<10000>>{}(vars.f);
  h = Fnv(h, &flags, sizeof flags);
  h = Fnv(h, vars.d, sizeof vars.d);
  h = Fnv(h, vars.r, sizeof vars.r);
  h = Fnv(h, vars.l, sizeof vars.l);
  for (int i = 0; i < 10; ++i) h = Fnv(h, vars.strings[i].data(), vars.strings[i].size());
  return h;
}

// A way a path can go on from where the player is asked.
struct Case {
  enum Kind { kChoice, kCancel, kDestination, kAnswer };
  std::string text;  // in the path; Shift-JIS
  Kind kind = kChoice;
  int number = 0;    // the choice's case, the map's destination (1..3), the answer (1 YES, 0 NO)
};

struct Worker {
  const Options* options = nullptr;
  const GameIndex* index = nullptr;
  SharedRun* shared = nullptr;
  int resultsFd = -1;
  std::string runFolder;  // the run's private folder: the game's settings and saves live there
  ErrorCapture errors;
  std::vector<std::string> path;
  std::vector<int> taken;  // the place of each case of the path among those offered
  std::vector<uint64_t> ownStates;
  std::vector<std::string> ownPlaces;  // script and position of each choice on the path
  int framesSinceChoice = 0;
  bool started = false;
  bool storySeen = false;

  double Coverage(const Engine& engine) const {
    if (index->messageLines == 0) return 0;
    size_t read = 0;
    for (const ScriptEntry& script : index->scripts) {
      if (script.readFlagBase < 0) continue;
      int last = -1;
      for (const auto& [line, offset] : script.messages) {
        const int64_t number = static_cast<int64_t>(script.readFlagBase) + line;
        if (number >= int64_t{kReadMarkBytes} * 8 || line == last) continue;
        if ((engine.script.readMarks[static_cast<size_t>(number >> 3)] >> (number & 7)) & 1) {
          ++read;
          last = line;
          shared->Mark(script.markBase + offset);
        }
      }
    }
    return static_cast<double>(read) / static_cast<double>(index->messageLines);
  }

  void MarkPosition(const Engine& engine) {
    const ScriptSlot& slot = engine.script.slots[0];
    auto found = index->byName.find(slot.name);
    if (found != index->byName.end()) shared->Mark(index->scripts[found->second].markBase + slot.position);
  }

  // Writes the path's result and ends the process.
  [[noreturn]] void Finish(const Engine& engine, const std::string& kind, std::string script, int line,
                           const std::string& message, uint64_t mergedInto = 0) {
    const double coverage = Coverage(engine);
    {
      std::string record = kind + "\t" + script + "\t" + std::to_string(line) + "\t" + std::to_string(coverage) + "\t" +
                           message + "\t";
      for (size_t i = 0; i < path.size(); ++i) record += (i ? std::string(1, kPathSeparator) : "") + path[i];
      record += "\t";
      std::vector<uint64_t> states = ownStates;
      if (kind == "merged") states.push_back(mergedInto);
      for (size_t i = 0; i < states.size(); ++i) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "%s%llx", i ? "," : "", static_cast<unsigned long long>(states[i]));
        record += hex;
      }
      for (char& c : record) {
        if (c == '\n') c = ' ';
      }
      record += '\n';
      // One write per line: appends of whole lines from many processes do not interleave.
      (void)!::write(resultsFd, record.data(), record.size());
    }
    shared->counters().pathsDone.fetch_add(1);
    shared->ReleaseSlot();
    ::_exit(0);
  }

  [[noreturn]] void FinishHere(const Engine& engine, const std::string& kind, const std::string& message,
                               uint64_t mergedInto = 0) {
    const ScriptSlot& slot = engine.script.slots[0];
    Finish(engine, kind, platform::SjisToUtf8(slot.name), slot.currentLine + 1, message, mergedInto);
  }

  void Take(Engine& engine, const Case& taken, int index) {
    path.push_back(platform::SjisToUtf8(taken.text));
    this->taken.push_back(index);
    framesSinceChoice = 0;
    switch (taken.kind) {
      case Case::kChoice:
        engine.choices.hovered = taken.number + 1;
        ClickChoice(engine, 1);
        break;
      case Case::kCancel: ClickChoice(engine, 2); break;
      case Case::kDestination: TakeDestination(engine, taken.number); break;
      case Case::kAnswer: Answer(engine, taken.number != 0); break;
    }
  }

  // The cases of the question, choice, click map or map screen waiting for the player.
  static std::vector<Case> WaitingCases(Engine& engine) {
    std::vector<Case> cases;
    if (PanelAsks(engine)) return {{"YES", Case::kAnswer, 1}, {"NO", Case::kAnswer, 0}};
    if (engine.state.gameMode == kModeMap) {
      for (const Destination& open : WaitingDestinations(engine)) {
        cases.push_back({open.name, Case::kDestination, open.number});
      }
      return cases;
    }
    const ScriptState& script = engine.script;
    const int depth = script.blockDepth;
    for (int i = 0; i < script.choiceCount[depth]; ++i) cases.push_back({script.choiceText[depth][i], Case::kChoice, i});
    if (script.cancelTarget != 0) cases.push_back({"CANCEL", Case::kCancel, 0});
    return cases;
  }

  void Branch(Engine& engine, const std::vector<Case>& cases) {
    if (cases.empty()) FinishHere(engine, "error", "a choice that offers no case");

    const uint64_t state = StateHash(engine);
    if (std::find(ownStates.begin(), ownStates.end(), state) != ownStates.end()) {
      FinishHere(engine, "loop", "comes back to this choice in the same state");
    }
    if (!shared->InsertState(state)) {
      shared->counters().deduplicated.fetch_add(1);
      FinishHere(engine, "merged", "reaches a choice in a state another path explores", state);
    }
    // The story came round to a choice this path already took, with other values: it goes in
    // circles (as a game that returns to its start does). The path ends here; the choice's
    // cases from this point were taken before.
    const std::string place = engine.script.slots[0].name + ":" + std::to_string(engine.script.slots[0].position);
    if (std::find(ownPlaces.begin(), ownPlaces.end(), place) != ownPlaces.end()) {
      FinishHere(engine, "cycle", "comes back to a choice taken before on this path");
    }
    ownPlaces.push_back(place);
    ownStates.push_back(state);
    if (path.size() < options->replay.size()) return Replay(engine, cases);
    if (options->cutDepth > 0 && static_cast<int>(path.size()) + 1 >= options->cutDepth) Cut(engine, cases);
    if (static_cast<int>(path.size()) >= options->maxChoices) {
      FinishHere(engine, "budget", "more than " + std::to_string(options->maxChoices) + " choices on one path");
    }
    for (size_t k = 1; k < cases.size(); ++k) {
      SharedCounters& counters = shared->counters();
      if (counters.pathsStarted.fetch_add(1) >= options->maxPaths) {
        FinishHere(engine, "budget", "the path budget (" + std::to_string(options->maxPaths) + " paths) ran out");
      }
      counters.waiting.fetch_add(1);
      const pid_t child = ::fork();
      if (child == 0) {
        shared->AcquireSlot();
        counters.waiting.fetch_sub(1);
        Take(engine, cases[k], static_cast<int>(k));
        return;
      }
      if (child < 0) {
        counters.waiting.fetch_sub(1);
        FinishHere(engine, "budget", "no more processes can be started");
      }
    }
    Take(engine, cases[0], 0);
  }

  // A unit's path up to its subtree: the recorded case is taken without a fork.
  void Replay(Engine& engine, const std::vector<Case>& cases) {
    const UnitCase& next = options->replay[path.size()];
    if (next.index < 0 || static_cast<size_t>(next.index) >= cases.size() ||
        platform::SjisToUtf8(cases[next.index].text) != next.text) {
      FinishHere(engine, "error", "the unit's path does not go on here (no case \"" + next.text + "\")");
    }
    Take(engine, cases[next.index], next.index);
  }

  // Where the cut lies: one unit per case, each the path so far and that case; this process
  // ends without a result of its own, as the units' jobs will report what lies below.
  [[noreturn]] void Cut(const Engine& engine, const std::vector<Case>& cases) {
    for (size_t k = 0; k < cases.size(); ++k) {
      std::vector<UnitCase> unit;
      std::string name = "unit";
      for (size_t i = 0; i < path.size(); ++i) {
        unit.push_back({taken[i], path[i]});
        name += "-" + std::to_string(taken[i]);
      }
      unit.push_back({static_cast<int>(k), platform::SjisToUtf8(cases[k].text)});
      name += "-" + std::to_string(k) + ".unit";
      const std::string text = FormatUnit(unit);
      if (!platform::WriteFileAtomic(options->unitsDir + "/" + name, reinterpret_cast<const uint8_t*>(text.data()),
                                     text.size(), platform::FileAccess::Shared)) {
        FinishHere(engine, "error", options->unitsDir + "/" + name + ": cannot be written");
      }
    }
    shared->ReleaseSlot();
    ::_exit(0);
  }

  void AfterFrame(Engine& engine) {
    EngineState& state = engine.state;
    if (!started) {
      // Marks loaded from an earlier run's global save would count as read on every path.
      std::fill_n(engine.script.readMarks.get(), kReadMarkBytes, 0);
      engine.vars.e[kGameClearedFlag] = false;
      started = true;
    }
    MarkPosition(engine);
    if (errors.seen) Finish(engine, "error", errors.script, errors.line, errors.message);
    if (state.gameMode != kModeIdle) storySeen = true;
    // GAMECLR (which sets E999) ends a story; so does a stop of the story or of the game.
    if (engine.vars.e[kGameClearedFlag] || state.quitRequested || (storySeen && state.gameMode == kModeIdle)) {
      FinishHere(engine, "ending", "");
    }
    // A question of the confirmation panel comes before what lies under it.
    if (PanelAsks(engine) || state.gameMode == kModeChoice || state.gameMode == kModeClickMap) {
      Branch(engine, WaitingCases(engine));
      return;
    }
    // The map waits for a destination (while it fades out after one, the path runs on); other
    // panels are passed, the viewer and the dictionary left at once.
    bool handled = false;
    if (state.gameMode == kModeMap) {
      const std::vector<Case> destinations = WaitingCases(engine);
      if (!destinations.empty()) Branch(engine, destinations);
      handled = true;
    } else {
      handled = PassPanel(engine) || LeaveLookingScreen(engine);
    }
    if (++framesSinceChoice > options->framesPerStep) {
      FinishHere(engine, "budget",
                 "no choice and no ending within " + std::to_string(options->framesPerStep) + " frames");
    }
    // The click a reader gives each frame.
    if (!handled) AdvanceText(engine);
  }
};

void AfterPresent(Engine& engine, void* context) { static_cast<Worker*>(context)->AfterFrame(engine); }

// The first path: runs the game from its start in this (forked) process.
[[noreturn]] void RunFirstPath(Worker& worker) {
  worker.shared->AcquireSlot();
  worker.shared->counters().pathsStarted.fetch_add(1);
  // Settings and saves go to the run's own folder, never to the player's or the game folder's:
  // the paths' automatic saves and read marks must not reach the author's game or a later run.
  platform::SettingsStore settings(worker.runFolder + "/settings");
  platform::HeadlessPlatform headless;
  auto engine = std::make_unique<Engine>();
  AttachEngine(*engine, headless, settings, &worker.errors);
  engine->startup.saveFolder = worker.runFolder + "/save";
  RunObserver observer{AfterPresent, &worker};
  if (RunGame(*engine, observer) == RunResult::ConfigMissing) {
    worker.FinishHere(*engine, "error", "no _CONFIG.TVA");
  }
  worker.FinishHere(*engine, "ending", "");
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::vector<PathResult> ReadResults(const std::string& path) {
  std::vector<PathResult> results;
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(path);
  if (!bytes) return results;
  for (const std::string& line : Split(std::string(bytes->begin(), bytes->end()), '\n')) {
    std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() != 7) continue;
    PathResult result{fields[0], fields[1], std::atoi(fields[2].c_str()), fields[4], std::atof(fields[3].c_str()), {}, {}};
    if (!fields[5].empty()) result.path = Split(fields[5], kPathSeparator);
    if (!fields[6].empty()) {
      for (const std::string& state : Split(fields[6], ',')) result.states.push_back(std::strtoull(state.c_str(), nullptr, 16));
    }
    results.push_back(std::move(result));
  }
  return results;
}

void Unreached(const GameIndex& index, const SharedRun& shared, Outcome& out) {
  for (const ScriptEntry& script : index.scripts) {
    if (!script.name.empty() && script.name[0] == '_' && script.name != "_START") continue;  // data scripts
    bool any = script.name == "_START";  // every path starts there
    for (size_t at = 0; at <= script.codeSize && !any; ++at) any = shared.Marked(script.markBase + at);
    if (!any) {
      out.unreachedScripts.push_back(platform::SjisToUtf8(script.name));
      continue;
    }
    // A label counts as reached when the story stood, or read a message, between it and the
    // next label.
    std::vector<uint16_t> starts = script.labelOffsets;
    std::sort(starts.begin(), starts.end());
    for (size_t i = 0; i < script.labelNames.size(); ++i) {
      const size_t from = script.labelOffsets[i];
      auto next = std::upper_bound(starts.begin(), starts.end(), script.labelOffsets[i]);
      const size_t to = next == starts.end() ? script.codeSize : *next;
      bool reached = false;
      for (size_t at = from; at <= to && !reached; ++at) reached = shared.Marked(script.markBase + at);
      if (!reached) out.unreachedLabels.push_back(platform::SjisToUtf8(script.name + ":" + script.labelNames[i]));
    }
  }
}

}  // namespace

Outcome Explore(const Options& options) {
  Outcome out;
  const auto start = std::chrono::steady_clock::now();
  if (!platform::ChangeDirectory(options.gameDir)) {
    out.error = options.gameDir + ": cannot enter the folder";
    return out;
  }
  const GameIndex index = IndexGame("");
  const std::unique_ptr<SharedRun> shared = SharedRun::Create(kStateSlots, index.markBits + 1, options.jobs);
  auto resultsFolder = platform::PrivateTempFolder::Create();
  if (shared == nullptr || !resultsFolder) {
    out.error = "cannot set up the shared memory or the results file";
    return out;
  }
  const std::string resultsPath = resultsFolder->path() + "/results.txt";
  if (!platform::MakeDirectory(resultsFolder->path() + "/settings") || !platform::MakeDirectory(resultsFolder->path() + "/save")) {
    out.error = resultsFolder->path() + ": cannot make the game's settings and save folders";
    return out;
  }
  const int resultsFd = ::open(resultsPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (resultsFd < 0) {
    out.error = resultsPath + ": cannot be created";
    return out;
  }
  // Paths whose parent path has ended are handed to this process, which waits for all of them.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::fflush(nullptr);
  const pid_t first = ::fork();
  if (first == 0) {
    Worker worker;
    worker.options = &options;
    worker.index = &index;
    worker.shared = shared.get();
    worker.resultsFd = resultsFd;
    worker.runFolder = resultsFolder->path();
    RunFirstPath(worker);
  }
  long crashes = 0;
  auto lastProgress = start;
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, WNOHANG);
    if (done < 0) break;  // no path left
    if (done > 0) {
      if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) ++crashes;
      continue;
    }
    ::usleep(5000);
    const auto now = std::chrono::steady_clock::now();
    if (options.progress && now - lastProgress >= std::chrono::seconds(1)) {
      lastProgress = now;
      const double seconds = std::chrono::duration<double>(now - start).count();
      SharedCounters& c = shared->counters();
      std::fprintf(stderr, "explore: %lld paths done, %lld waiting, %d running, %lld states deduplicated, %.1f paths/s\n",
                   static_cast<long long>(c.pathsDone.load()), static_cast<long long>(c.waiting.load()),
                   c.running.load(), static_cast<long long>(c.deduplicated.load()),
                   static_cast<double>(c.pathsDone.load()) / seconds);
    }
  }
  ::close(resultsFd);
  out.results = ReadResults(resultsPath);
  for (long i = 0; i < crashes; ++i) out.results.push_back({"crash", "", 0, "a path's process ended abnormally", 0, {}, {}});
  Unreached(index, *shared, out);
  out.deduplicated = static_cast<long>(shared->counters().deduplicated.load());
  out.paths = static_cast<long>(shared->counters().pathsDone.load());
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out.ok = true;
  return out;
}

}  // namespace tova::tool::explore
