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
enum class RunResult { Finished, ConfigMissing };

// Optional per-frame observer for the headless player (captures, frame limits).
struct RunObserver {
  void (*afterPresent)(Engine&, void*) = nullptr;
  void* context = nullptr;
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
