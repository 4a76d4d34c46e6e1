#include "screens/screen_mode.h"

#include "app/engine.h"
#include "app/load_settings.h"
#include "app/window_menu.h"

namespace tova {

void SwitchScreenMode(Engine& engine, int wanted) {
  EngineState& state = engine.state;
  platform::Platform& platform = *engine.platform;
  if (wanted < 0 || wanted > 2 || wanted == state.screenState) return;
  const bool wasWindow = state.screenState == 0;
  // Full screen takes the display mode the player stored, else the desktop's own.
  if (wanted == 1) platform.SetFullScreenSize(engine.config.fsX, engine.config.fsY);
  platform.SetScreenMode(static_cast<platform::ScreenMode>(wanted));
  const int reached = static_cast<int>(platform.GetScreenMode());
  state.letterboxX = platform.LetterboxX();
  state.letterboxY = platform.LetterboxY();
  state.displayRefreshHz = platform.RefreshRateHz();
  SVar(engine, svar::kRefreshHz) = state.displayRefreshHz;
  engine.input.ignoreClicksUntilFrame = state.frameCount + kClickGuardFrames;
  if (reached == state.screenState) return;  // refused, and still where it was
  state.screenState = reached;
  if (reached == 0) {
    BuildMenuBar(engine, true);
  } else if (wasWindow) {
    BuildMenuBar(engine, false);
  }
  WriteRegistryInt(engine, "CFG_SCR", reached);
}

}  // namespace tova
