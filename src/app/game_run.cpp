/*
 * Takes the game from its settings to shutdown. AttachEngine hands the engine its platform,
 * settings store and script log and records the desktop size, so it must come first: RunGame reads
 * both. RunGame loads the settings and lets the observer stop the run. It then picks the starting
 * screen state and opens the window. Start-up runs under a modal scope, and the main loop and
 * shutdown follow. Each early exit returns its own RunResult.
 */
#include "app/game_run.h"

#include "app/engine.h"
#include "app/load_settings.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/window_icon.h"
#include "app/window_menu.h"
#include "platform/stop_signals.h"
#include "screens/screen_mode.h"
#include "screens/global_save.h"

namespace tova {

namespace {

// Sets up the window as the game configuration asks, before anything is drawn.
bool OpenGameWindow(Engine& engine) {
  EngineState& state = engine.state;
  platform::Platform& platform = *engine.platform;
  platform::WindowSetup setup;
  setup.width = state.screenWidth;
  setup.height = state.screenHeight;
  setup.title = engine.config.windowTitle;
  setup.windowSizing = engine.config.windowSizing;
  // The scale is fitted to the platform's work-area height under the configured sizing rule.
  state.windowScale = WindowFitScale(engine.config.windowSizing, platform.WorkAreaHeight(), state.screenHeight);
  setup.scale = state.windowScale;
  // Accelerated presenting is off unless the stored "ACCEL_PRESENT" value is nonzero.
  setup.acceleratedPresent = ReadRegistryInt(engine, "ACCEL_PRESENT", 0) != 0;
  if (!platform.Init(setup)) return false;
  platform.SetResizePolicy(engine.config.windowSizing);
  platform.SetWindowScale(state.windowScale);
  platform.SetScreenMode(platform::ScreenMode::Window);
  platform.SetWindowTitle(engine.config.windowTitle);
  ApplyWindowIcon(engine);
  return true;
}

void ShutDown(Engine& engine) {
  // State 1 is full screen: the window is switched back before the end, and "CFG_SCR" records 1
  // for the next start.
  if (engine.state.screenState == 1) {
    SwitchScreenMode(engine, 0);
    WriteRegistryInt(engine, "CFG_SCR", 1);  // the next start returns to full screen
  }
  // The global data is written while the platform is still running, before End.
  SaveGlobalData(engine);
  engine.platform->End();
}

}  // namespace

int InitialScreenState(int storedState, int desktopWidth, int desktopHeight, int screenWidth, int screenHeight) {
  // A game size that matches the desktop in either dimension starts maximised (2). A 1280x720 game
  // on a 1280x1024 desktop matches in width, so it gets 2. Otherwise the stored state stands.
  if (desktopWidth == screenWidth || desktopHeight == screenHeight) return 2;
  return storedState;
}

void AttachEngine(Engine& engine, platform::Platform& platform, platform::SettingsStore& settings,
                  platform::LineLog* scriptLog) {
  engine.script.log = scriptLog;
  engine.platform = &platform;
  engine.settings = &settings;
  engine.state.desktopWidth = platform.DesktopWidth();
  engine.state.desktopHeight = platform.DesktopHeight();
}

RunResult RunGame(Engine& engine, const RunObserver& observer) {
  // A true result from LoadSettings means the configuration was not found. In that case no window
  // is opened.
  if (LoadSettings(engine, *engine.settings, !observer.keepFolder)) return RunResult::ConfigMissing;
  if (observer.afterSettings != nullptr && !observer.afterSettings(engine, observer.context)) {
    return RunResult::AlreadyRunning;
  }
  EngineState& state = engine.state;
  state.screenState = InitialScreenState(state.screenState, state.desktopWidth, state.desktopHeight,
                                         state.screenWidth, state.screenHeight);
  if (!OpenGameWindow(engine)) {
    // The library could not start: the loop would end at its first message pass.
    engine.platform->End();
    return RunResult::WindowFailed;
  }
  BuildMenuBar(engine);
  {
    // Nothing of the player's is written before the loop: a stop signal may end it at once.
    platform::ModalScope startingUp;
    RunStartup(engine);
  }
  // The observer's present hook is attached only after start-up, just before the loop.
  engine.afterPresent = observer.afterPresent;
  engine.afterPresentContext = observer.context;
  RunMainLoop(engine);
  ShutDown(engine);
  // A failed start-up still runs the loop and the shutdown, and only the result reports the
  // failure.
  return engine.startup.failed ? RunResult::StartupFailed : RunResult::Finished;
}

}  // namespace tova
