#include "screens/screen_mode.h"

#include "app/engine.h"
#include "app/window_menu.h"

namespace tova {

void SwitchScreenMode(Engine& engine, int mode) {
  platform::Platform& platform = *engine.platform;
  bool wasWindow = engine.state.screenState == 0;
  platform.SetScreenMode(static_cast<platform::ScreenMode>(mode));
  engine.state.screenState = mode;
  engine.state.letterboxX = platform.LetterboxX();
  engine.state.letterboxY = platform.LetterboxY();
  engine.state.displayRefreshHz = platform.RefreshRateHz();
  SVar(engine, svar::kRefreshHz) = engine.state.displayRefreshHz;
  if (mode == 0) {
    BuildMenuBar(engine, true);
  } else if (wasWindow) {
    BuildMenuBar(engine, false);
  }
}

}  // namespace tova
