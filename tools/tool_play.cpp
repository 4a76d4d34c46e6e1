// tova-tool play: runs a game folder headless for a number of frames with scripted input,
// writes the requested frame captures and, with --audio, the mixed sound of the run (the
// virtual clock's samples from frame 0 on, 16-bit stereo at the mixer's rate), ends with the
// game's shutdown (the global save file is written as at a real exit) and prints the web
// addresses the game asked to open ("web=..."), the frame count when the run ended early
// ("frames=N"), the message boxes it showed ("box=...") and the requested variables.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/game_run.h"
#include "app/speech.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/line_log.h"
#include "platform/settings_store.h"
#include "platform/sjis.h"
#include "platform/temp_folder.h"
#include "script/variable_access.h"
#include "tool.h"
#include "wav_file.h"

namespace tova::tool {

namespace {

constexpr int kStringVariable = 1 << 20;

struct PlayOptions {
  std::string gameDir;
  int frames = 60;
  std::string inputPath;
  std::multimap<int, std::string> shots;  // frame -> PNG path
  std::vector<int> variables;  // ids; kStringVariable + N for the string variable $N
  std::string settingsDir;  // empty: a private, empty store
  std::string saveDir;      // empty: a private, empty save folder
  std::string audioPath;    // empty: the sound is not kept
  std::string speechPath;   // empty: what self-voicing said is not kept
  int audioBlock = 0;       // 0: the sink follows the clock exactly; N: pulls N frames at a time
  std::optional<std::vector<std::string>> fonts;  // the installed fonts the game sees (Shift-JIS)
};

bool ParseInt(const std::string& text, int& out) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || value < 0 || value > 100000000) return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseArgs(const Args& args, PlayOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (arg == "--frames" && hasValue) {
      if (!ParseInt(args[++i], options.frames)) return false;
    } else if (arg == "--input" && hasValue) {
      options.inputPath = args[++i];
    } else if (arg == "--shot" && hasValue) {
      const std::string& shot = args[++i];
      size_t colon = shot.find(':');
      int frame = 0;
      if (colon == std::string::npos || !ParseInt(shot.substr(0, colon), frame)) return false;
      options.shots.emplace(frame, std::filesystem::absolute(shot.substr(colon + 1)).string());
    } else if (arg == "--var" && hasValue) {
      const std::string& name = args[++i];
      int id = 0;
      if (name.size() > 1 && name[0] == '$') {
        if (!ParseInt(name.substr(1), id) || id >= static_cast<int>(std::size(Variables{}.strings))) return false;
        id += kStringVariable;
      } else if (!ParseInt(name, id) || id > 65535) {
        return false;
      }
      options.variables.push_back(id);
    } else if (arg == "--speech" && hasValue) {
      options.speechPath = std::filesystem::absolute(args[++i]).string();
    } else if (arg == "--audio" && hasValue) {
      options.audioPath = std::filesystem::absolute(args[++i]).string();
    } else if (arg == "--audio-block" && hasValue) {
      if (!ParseInt(args[++i], options.audioBlock) || options.audioBlock > 65536) return false;
    } else if (arg == "--save-dir" && hasValue) {
      options.saveDir = std::filesystem::absolute(args[++i]).string();
    } else if (arg == "--font" && hasValue) {
      std::optional<std::string> name = platform::Utf8ToSjis(args[++i]);
      if (!name || name->empty()) return false;
      if (!options.fonts) options.fonts.emplace();
      options.fonts->push_back(*name);
    } else if (arg == "--settings" && hasValue) {
      options.settingsDir = std::filesystem::absolute(args[++i]).string();
    } else if (options.gameDir.empty() && arg.rfind("--", 0) != 0) {
      options.gameDir = arg;
    } else {
      return false;
    }
  }
  return !options.gameDir.empty();
}

struct PlayRun {
  PlayOptions* options;
  platform::HeadlessPlatform* platform;
  int failures = 0;
};

// After each presented frame: write its captures, and end the run after the last frame.
void AfterPresent(Engine& engine, void* context) {
  PlayRun& run = *static_cast<PlayRun*>(context);
  int frame = engine.state.frameCount - 1;
  auto shots = run.options->shots.equal_range(frame);
  for (auto it = shots.first; it != shots.second; ++it) {
    auto png = run.platform->EncodeBackBuffer();
    if (!png || !platform::WriteFileAtomic(it->second, *png, platform::FileAccess::Shared)) {
      std::fprintf(stderr, "tova-tool play: cannot write %s\n", it->second.c_str());
      run.failures += 1;
    }
  }
  if (engine.state.frameCount >= run.options->frames) engine.state.quitRequested = 1;
}

}  // namespace

int RunPlay(const Args& args) {
  PlayOptions options;
  if (!ParseArgs(args, options)) {
    std::fprintf(stderr,
                 "usage: tova-tool play GAME_DIR [--frames N] [--input EVENTS] [--shot FRAME:FILE.png]... "
                 "[--var ID|'$N']... [--settings DIR] [--save-dir DIR] [--audio OUT.wav] [--speech OUT.txt] [--audio-block FRAMES] [--font NAME]...\n");
    return 2;
  }
  std::vector<platform::InputEvent> events;
  if (!options.inputPath.empty()) {
    auto text = platform::ReadWholeFile(options.inputPath);
    if (!text) {
      std::fprintf(stderr, "tova-tool play: cannot read %s\n", options.inputPath.c_str());
      return 1;
    }
    platform::InputScript script = platform::ParseInputEvents(std::string(text->begin(), text->end()));
    if (!script.ok) {
      std::fprintf(stderr, "%s:%s\n", options.inputPath.c_str(), script.error.c_str() + 4);
      return 1;
    }
    events = std::move(script.events);
  }
  if (!platform::ChangeDirectory(options.gameDir)) {
    std::fprintf(stderr, "tova-tool play: cannot enter %s\n", options.gameDir.c_str());
    return 1;
  }

  // Per-user values go to a private, empty store unless the caller names one, so a run never
  // depends on or changes the player's own settings.
  auto privateFolder = platform::PrivateTempFolder::Create();
  std::string settingsRoot = options.settingsDir.empty() && privateFolder ? privateFolder->path() : options.settingsDir;
  platform::SettingsStore settings(settingsRoot);
  platform::HeadlessOptions headlessOptions;
  headlessOptions.audioBlockFrames = options.audioBlock;
  headlessOptions.fonts = options.fonts;
  platform::HeadlessPlatform headless(headlessOptions);
  headless.SetInputEvents(std::move(events));
  // The sound of the run, placed by the sink's own frame numbers: silence before the output
  // opened stays silence.
  WavData sound{platform::AudioMixer::kOutputChannels, platform::AudioMixer::kOutputRate, {}};
  if (!options.audioPath.empty()) {
    headless.SetAudioObserver([&sound](int64_t firstFrame, const int16_t* samples, int frames) {
      const size_t at = static_cast<size_t>(firstFrame) * platform::AudioMixer::kOutputChannels;
      const size_t count = static_cast<size_t>(frames) * platform::AudioMixer::kOutputChannels;
      if (sound.samples.size() < at + count) sound.samples.resize(at + count, 0);
      std::copy(samples, samples + count, sound.samples.begin() + static_cast<std::ptrdiff_t>(at));
    });
  }

  std::unique_ptr<platform::LineLog> scriptLog = platform::OpenLineLogFromEnvironment("TOVA_SCRIPT_LOG");
  auto engine = std::make_unique<Engine>();
  AttachEngine(*engine, headless, settings, scriptLog.get());
  // Saves likewise: a run starts from no saves and leaves none behind unless a folder is named.
  auto privateSaves = platform::PrivateTempFolder::Create();
  engine->startup.saveFolder = !options.saveDir.empty() ? options.saveDir : privateSaves ? privateSaves->path() : "";

  // What self-voicing would say is recorded with its frame, never spoken.
  std::vector<std::string> spoken;
  SetSpeechSink(*engine, [&spoken, &engine](const std::string& utf8) {
    spoken.push_back(std::to_string(engine->state.frameCount) + " " + utf8);
  });

  PlayRun run{&options, &headless};
  RunObserver observer{AfterPresent, &run};
  if (RunGame(*engine, observer) == RunResult::ConfigMissing) {
    std::fprintf(stderr, "tova-tool play: no _CONFIG.TVA in %s\n", options.gameDir.c_str());
    return 1;
  }
  if (!options.audioPath.empty() &&
      !platform::WriteFileAtomic(options.audioPath, WriteWav(sound), platform::FileAccess::Shared)) {
    std::fprintf(stderr, "tova-tool play: cannot write %s\n", options.audioPath.c_str());
    run.failures += 1;
  }
  SetSpeechSink(*engine, nullptr);
  // What self-voicing said, one line each ("FRAME TEXT").
  if (!options.speechPath.empty()) {
    std::string text;
    for (const std::string& line : spoken) text += line + "\n";
    if (!platform::WriteFileAtomic(options.speechPath, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                   platform::FileAccess::Shared)) {
      std::fprintf(stderr, "tova-tool play: cannot write %s\n", options.speechPath.c_str());
      run.failures += 1;
    }
  }
  // Scripted events that could not act (a menu item missing or greyed) are told, one a line.
  for (const std::string& note : headless.eventNotes()) std::fprintf(stderr, "tova-tool play: %s\n", note.c_str());
  // The message boxes the player would have seen, one a line ("\n" inside a box's text).
  for (const auto& box : headless.messageBoxes()) {
    std::string text = platform::SjisToUtf8(box.second);
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.replace(at, 1, "\\n");
    std::printf("box=%s\n", text.c_str());
  }
  // Web addresses the game asked to open are listed, not opened.
  for (const std::string& address : headless.webAddresses()) std::printf("web=%s\n", address.c_str());
  // A run the game or the player ended early (the window closed, the game quit) says so.
  if (engine->state.frameCount < options.frames) std::printf("frames=%d\n", engine->state.frameCount);
  for (int id : options.variables) {
    if (id >= kStringVariable) {
      const int n = id - kStringVariable;
      std::printf("$%d=%s\n", n, platform::SjisToUtf8(engine->vars.strings[n]).c_str());
    } else {
      std::printf("%d=%d\n", id, ReadVariable(*engine, id));
    }
  }
  return run.failures == 0 ? 0 : 1;
}

}  // namespace tova::tool
