#include "app/entry.h"

#include <exception>
#include <memory>
#include <vector>

#include "app/engine.h"
#include "app/entry_args.h"
#include "app/game_run.h"
#include "app/speech.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/library_messages.h"
#include "platform/line_log.h"
#include "platform/platform.h"
#include "platform/settings_store.h"
#include "platform/sjis.h"
#include "platform/speech_service.h"
#include "platform/stop_signals.h"

namespace tova {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr const char* kAlreadyRunning = "このゲームはすでに起動しています。";

// The single-instance lock of the game in the current folder, held until the run ends.
struct GameLock {
  std::unique_ptr<platform::InstanceLock> lock;
};

// One copy per game: a second copy of the same game ends at once, leaving the first alone. A
// lock that cannot be made does not keep the player from playing.
bool TakeGameLock(Engine& engine, void* context) {
  GameLock& held = *static_cast<GameLock*>(context);
  const std::string folder = platform::CurrentDirectory();
  const std::string name = platform::InstanceLock::GameLockName(folder);
  platform::LockAttempt attempt = name.empty() ? platform::LockAttempt{} : platform::InstanceLock::Try(name);
  switch (attempt.outcome) {
    case platform::LockAttempt::Taken:
      if (!attempt.problem.empty()) {
        platform::WriteErrorLine("tova: cannot make the lock file in the usual place (" + attempt.problem +
                                 "); using " + attempt.lock->path() + " instead");
      }
      held.lock = std::move(attempt.lock);
      return true;
    case platform::LockAttempt::Busy: {
      // A player who started it from a desktop menu sees no terminal: the box says it (and the
      // terminal gets the same lines).
      const std::string& title = engine.config.windowTitle;
      std::string text = kAlreadyRunning;
      text.append("\n\nThe game in ").append(folder).append(" is already running.");
      engine.platform->ShowMessageBoxUtf8(title.empty() ? "tova" : platform::SjisToUtf8(title), text);
      return false;
    }
    case platform::LockAttempt::Unavailable:
      platform::WriteErrorLine("tova: cannot make the lock file that keeps a second copy of this game from starting (" +
                               (attempt.problem.empty() ? folder : attempt.problem) + "); starting anyway");
      return true;
  }
  return true;
}

int RunGameIn(platform::Platform& platform, const EntryArgs& args) {
  platform::SettingsStore settings(platform::SettingsStore::DefaultRoot());
  // Authors may ask for the script error reports (TOVA_SCRIPT_LOG=<file or ->).
  std::unique_ptr<platform::LineLog> scriptLog = platform::OpenLineLogFromEnvironment("TOVA_SCRIPT_LOG");
  auto engine = std::make_unique<Engine>();
  AttachEngine(*engine, platform, settings, scriptLog.get());
  platform::SpeechService speech;
  SetSpeechSink(*engine, [&speech](const std::string& utf8) { speech.Say(utf8); });
  struct SinkRelease {
    const Engine& engine;
    ~SinkRelease() { SetSpeechSink(engine, nullptr); }
  } sinkRelease{*engine};

  GameLock held;
  RunObserver observer;
  observer.afterSettings = TakeGameLock;
  observer.context = &held;
  observer.keepFolder = !args.gameFolder.empty();
  switch (RunGame(*engine, observer)) {
    case RunResult::Finished: return 0;
    case RunResult::AlreadyRunning: return kExitFailure;
    case RunResult::ConfigMissing:
      platform::WriteErrorLine("tova: no \"_CONFIG.TVA\" in " + platform::CurrentDirectory() +
                               "; start tova in the game folder, or name it: tova GAME_DIR");
      return kExitFailure;
    case RunResult::WindowFailed:
      if (!platform::EnvironmentValue("DISPLAY") && !platform::EnvironmentValue("WAYLAND_DISPLAY")) {
        platform::WriteErrorLine("tova: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                                 "cannot open the game window");
      } else {
        platform::WriteErrorLine("tova: cannot open the game window; is a display available (DISPLAY or WAYLAND_DISPLAY)?");
      }
      return kExitFailure;
    case RunResult::StartupFailed: return kExitFailure;
  }
  return 0;
}

}  // namespace

int RunEntry(int argc, const char* const* argv, const char* version) {
  platform::InstallStopSignals();
  const EntryArgs args = ParseEntryArgs(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (args.action) {
    case EntryArgs::Help: platform::WriteOutputLine(EntryUsage()); return 0;
    case EntryArgs::Version: platform::WriteOutputLine(std::string("tova ") + version); return 0;
    case EntryArgs::Error:
      platform::WriteErrorLine("tova: " + args.error + "\nTry 'tova --help'.");
      return kExitUsage;
    case EntryArgs::Run: break;
  }
  // A file of the game (as a file manager passes it) stands for its folder.
  std::string folder = args.gameFolder;
  if (!folder.empty() && platform::FileExists(folder)) {
    const size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  }
  if (!folder.empty() && !platform::ChangeDirectory(folder)) {
    platform::WriteErrorLine("tova: " + args.gameFolder + ": cannot enter the game folder");
    return kExitFailure;
  }
  // The chatter of the sound and display libraries stays out of the terminal.
  platform::QuietLibraryMessages();
  std::unique_ptr<platform::Platform> platform = platform::MakeSdlPlatform();
  int status = kExitFailure;
  try {
    status = RunGameIn(*platform, args);
  } catch (const std::exception& error) {
    // Anything that escapes is shown to the player rather than lost.
    platform->ShowMessageBoxUtf8("tova", error.what());
  }
  platform.reset();
  // A game ended by SIGTERM or SIGINT ends with that signal's status, once its data is written.
  platform::EndForStopSignal();
  return status;
}

}  // namespace tova
