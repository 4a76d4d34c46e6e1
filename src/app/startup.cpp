#include "app/startup.h"

#include "app/engine.h"

namespace tova {

// Interim start-up until the full sequence lands: the refresh rate and story play.
void RunStartup(Engine& engine) {
  engine.state.displayRefreshHz = engine.platform->RefreshRateHz();
  engine.vars.s[16] = engine.state.displayRefreshHz;
  engine.state.gameMode = kModeStory;
}

}  // namespace tova
