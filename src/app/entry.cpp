#include "app/entry.h"

#include <exception>
#include <memory>

#include "app/engine.h"
#include "app/game_run.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/line_log.h"
#include "platform/platform.h"
#include "platform/settings_store.h"

namespace tova {

namespace {

int RunWithLock(platform::Platform& platform) {
  platform::SettingsStore settings(platform::SettingsStore::DefaultRoot());
  // Authors may ask for the script error reports (TOVA_SCRIPT_LOG=<file or ->).
  std::unique_ptr<platform::LineLog> scriptLog = platform::OpenLineLogFromEnvironment("TOVA_SCRIPT_LOG");
  auto engine = std::make_unique<Engine>();
  AttachEngine(*engine, platform, settings, scriptLog.get());

  auto lock = platform::InstanceLock::Acquire("TOVA_EXEC");
  if (!lock) {
    // Another copy runs: leave it alone and open nothing.
    platform::WriteErrorLine("tova: another copy of the game is already running");
    return 0;
  }
  if (RunGame(*engine) == RunResult::ConfigMissing) {
    platform::WriteErrorLine("tova: no \"_CONFIG.TVA\" in " + platform::CurrentDirectory() +
                             "; start tova in the game folder");
    return 1;
  }
  return 0;
}

}  // namespace

int RunEntry() {
  std::unique_ptr<platform::Platform> platform = platform::MakeSdlPlatform();
  try {
    return RunWithLock(*platform);
  } catch (const std::exception& error) {
    // Anything that escapes is shown to the player rather than lost.
    platform->ShowMessageBox("tova", error.what());
    return 1;
  }
}

}  // namespace tova
