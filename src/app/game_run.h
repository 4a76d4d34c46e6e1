// One run of the game on a platform: settings, window, start-up, the main loop and shutdown.
// The game executable runs it on the SDL platform; the headless player on its own.
#pragma once

namespace tova {

namespace platform {
class Platform;
class SettingsStore;
class LineLog;
}  // namespace platform

struct Engine;

// How a run ended.
enum class RunResult {
  Finished,        // the player ended the game (or a signal did)
  ConfigMissing,   // no "_CONFIG.TVA": nothing was opened
  AlreadyRunning,  // afterSettings refused: another copy of this game runs
  WindowFailed,    // the window (the library) could not be opened
  StartupFailed,   // the start-up showed a fatal message
};

// Optional hooks: a per-frame observer for the headless player (captures, frame limits), and
// the game executable's single-instance check.
struct RunObserver {
  void (*afterPresent)(Engine&, void*) = nullptr;
  void* context = nullptr;
  // Called once the settings are read and the game folder is the current folder, before the
  // window opens; false ends the run there with AlreadyRunning.
  bool (*afterSettings)(Engine&, void*) = nullptr;
  // The current folder is the game folder already (named on the command line): "GAME_SET_DIR"
  // does not move it.
  bool keepFolder = false;
};

// The starting screen state: the stored one, or maximised when the desktop has exactly the game
// screen's width or height.
int InitialScreenState(int storedState, int desktopWidth, int desktopHeight, int screenWidth, int screenHeight);

// Connects a fresh engine to the platform, the per-user store and the script error log (may be
// null), and reads the desktop size, as the entry does before anything else.
void AttachEngine(Engine& engine, platform::Platform& platform, platform::SettingsStore& settings,
                  platform::LineLog* scriptLog);

// Runs steps from loading the settings to the end of shutdown. engine.platform and
// engine.settings must be set; the desktop size must already be in engine.state.
RunResult RunGame(Engine& engine, const RunObserver& observer = {});

}  // namespace tova
