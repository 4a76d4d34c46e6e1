#include "screens/screen_mode.h"

#include "app/engine.h"
#include "app/load_settings.h"
#include "app/window_menu.h"

namespace tova {

void SwitchScreenMode(Engine& engine, int wanted) {
  EngineState& state = engine.state;
  platform::Platform& platform = *engine.platform;
  if (wanted < 0 || wanted > 2 || wanted == state.screenState) return;
  // Full screen takes the display mode the player stored, else the desktop's own.
  if (wanted == 1) platform.SetFullScreenSize(engine.config.fsX, engine.config.fsY);
  platform.SetScreenMode(static_cast<platform::ScreenMode>(wanted));
  const int reached = static_cast<int>(platform.GetScreenMode());
  state.letterboxX = platform.LetterboxX();
  state.letterboxY = platform.LetterboxY();
  state.displayRefreshHz = platform.RefreshRateHz();
  SVar(engine, svar::kRefreshHz) = state.displayRefreshHz;
  engine.input.ignoreClicksUntilFrame = state.frameCount + kClickGuardFrames;
  if (reached == state.screenState) {
    // Refused, and still where it was: the stored mode says so too, so that the next start
    // does not ask for a display mode that is not there again.
    if (wanted == 1) WriteRegistryInt(engine, "CFG_SCR", reached);
    return;
  }
  state.screenState = reached;
  // Every state has its own menu: the full one in the window, "ウィンドウに戻す" maximised,
  // none in full screen.
  BuildMenuBar(engine, reached == 0);
  WriteRegistryInt(engine, "CFG_SCR", reached);
}

}  // namespace tova
