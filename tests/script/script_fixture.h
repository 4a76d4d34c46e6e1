// Helpers for the script tests: compiling UTF-8 test sources, and an engine whose scripts come
// from memory instead of archives.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "archive/load_script_image.h"
#include "platform/sjis.h"
#include "script/compiler.h"
#include "script/interpreter.h"
#include "script/script_slots.h"

namespace tova::test {

inline std::string Sjis(const std::string& utf8) {
  std::optional<std::string> sjis = platform::Utf8ToSjis(utf8);
  EXPECT_TRUE(sjis.has_value()) << utf8;
  return sjis.value_or(std::string());
}

struct Compiled {
  CompiledScript script;
  std::vector<CompileError> errors;
  bool ok = false;

  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> out;
    for (const CompileError& e : errors) out.push_back(std::to_string(e.line) + ":" + e.message);
    return out;
  }
};

// Compiles UTF-8 source text (lines split at "\n") as one script.
inline Compiled CompileText(const std::string& utf8, CompilerSettings settings = {}) {
  ScriptCompiler compiler(settings);
  compiler.LoadGlobalDefines({});
  Compiled out;
  out.ok = compiler.Compile(SplitSourceLines(Sjis(utf8)), out.script, out.errors);
  return out;
}

// Records as (line, body bytes), the final zero byte left out.
struct RecordBytes {
  int line;
  std::vector<uint8_t> body;
  bool operator==(const RecordBytes&) const = default;
};

inline std::vector<RecordBytes> Records(const CompiledScript& script) {
  std::vector<RecordBytes> out;
  const std::vector<uint8_t>& code = script.code;
  size_t pos = 0;
  while (pos + 3 <= code.size()) {
    size_t length = code[pos + 2];
    out.push_back({code[pos] | (code[pos + 1] << 8),
                   std::vector<uint8_t>(code.begin() + static_cast<long>(pos) + 3,
                                        code.begin() + static_cast<long>(pos + 3 + length))});
    pos += 3 + length;
  }
  return out;
}

inline void PrintTo(const RecordBytes& r, std::ostream* os) {
  *os << "{line " << r.line << ":";
  for (uint8_t b : r.body) *os << " " << int(b);
  *os << "}";
}

// Frame calls that do nothing, so script tests never reach other subsystems.
inline FrameCalls QuietFrameCalls() {
  FrameCalls calls = DefaultFrameCalls();
  auto nothing = [](Engine&) {};
  auto no = [](Engine&) { return false; };
  calls.pollInput = no;
  calls.updateAudio = calls.refreshButtons = calls.updateText = calls.clearPage = nothing;
  calls.voicePlaying = calls.effectPlaying = no;
  calls.composeFrame = calls.clearSceneTransients = calls.stopAllSound = nothing;
  calls.resetMessageWindow = calls.endRecollection = nothing;
  return calls;
}

// An engine that runs compiled test scripts held in memory.
class ScriptEngine {
 public:
  ScriptEngine() : engine_(std::make_unique<Engine>()) {
    engine_->script.calls.fetchScript = {Fetch, this};
    engine_->calls = QuietFrameCalls();
    engine_->screens = ScreenTable{};  // no screens: script tests never reach other subsystems
    engine_->state.gameMode = kModeStory;
  }

  Engine& engine() { return *engine_; }
  ScriptState& script() { return engine_->script; }
  Variables& vars() { return engine_->vars; }

  // Compiles and stores a script under a name; fails the test on compile errors.
  void Add(const std::string& name, const std::string& utf8, CompilerSettings settings = {}, bool clean = true) {
    Compiled compiled = CompileText(utf8, settings);
    if (clean) {
      EXPECT_TRUE(compiled.errors.empty()) << name << ": " << testing::PrintToString(compiled.ErrorTexts());
    }
    files_[name] = WriteCompiledFile(compiled.script);
    bases_[name] = nextBase_;
    nextBase_ += compiled.script.sourceLines;
  }

  // Starts a stored script in slot 0.
  void Start(const std::string& name) { ASSERT_TRUE(JumpToScript(*engine_, name, false)) << name; }

  // Steps until the interpreter asks to stop for the frame (at most limit steps); returns the
  // number of steps.
  int RunSlice(int limit = 10000) {
    for (int i = 1; i <= limit; ++i) {
      if (StepScript(*engine_) == kStepStop) return i;
    }
    return limit;
  }

  // Steps through waits and stops until the story idles, a choice opens or limit steps ran.
  void RunToEnd(int limit = 100000) {
    for (int i = 0; i < limit && engine_->state.gameMode == kModeStory; ++i) {
      engine_->state.waitState = kWaitNone;
      StepScript(*engine_);
    }
  }

 private:
  static std::optional<ScriptImage> Fetch(void* context, Engine&, const std::string& name) {
    ScriptEngine* self = static_cast<ScriptEngine*>(context);
    auto found = self->files_.find(name);
    if (found == self->files_.end()) return std::nullopt;
    ScriptImage image;
    image.bytes = found->second;
    image.length = found->second.size();
    image.readFlagBase = self->bases_[name];
    return image;
  }

  std::unique_ptr<Engine> engine_;
  std::map<std::string, std::vector<uint8_t>> files_;
  std::map<std::string, int32_t> bases_;
  int32_t nextBase_ = 0;
};

}  // namespace tova::test
