#include "app/new_game.h"

#include "app/engine.h"
#include "scene/scene_layers.h"
#include "script/variable_access.h"
#include "screens/backlog_lists.h"

namespace tova {

namespace {

constexpr int kTextSpeedItem = 81;  // the configuration screen's text-speed slider

int32_t AsVariable(uint32_t colour) { return static_cast<int32_t>(colour); }

void SetTextColours(Engine& engine) {
  int32_t* s = engine.vars.s;
  for (int i = 0; i < 8; ++i) s[30 + i] = AsVariable(engine.config.textColours[i] | 0xFF000000u);
  if (static_cast<uint32_t>(s[30]) == 0xFF000000u) {
    for (int i = 0; i < 8; ++i) s[30 + i] = AsVariable(kBuiltInTextColours[i]);
  }
}

void SetPositions(Engine& engine) {
  int positions[15];
  if (engine.config.positionMode != 0) {
    for (int i = 0; i < 15; ++i) positions[i] = engine.config.positions[i];
  } else {
    DefaultLineupPositions(engine.state.screenWidth, positions);
  }
  for (int i = 0; i < 15; ++i) engine.vars.s[70 + i] = positions[i];
}

void SetWindowGeometry(Engine& engine) {
  const GameConfig& config = engine.config;
  int32_t* s = engine.vars.s;
  s[184] = config.windowPosition.x;
  s[185] = config.windowPosition.y;
  s[186] = config.normalText.textOffset.x;
  s[187] = config.normalText.textOffset.y;
  s[188] = config.normalText.textArea.width;
  s[189] = config.normalText.textArea.height;
  s[190] = config.normalText.charsPerLine;
  s[191] = config.normalText.lines;
  s[192] = config.normalText.pitch.x;
  s[193] = config.normalText.pitch.y;
  s[194] = config.namePlateOffset.x;
  s[195] = config.namePlateOffset.y;
}

}  // namespace

int TextSpeedFromSettings(const Engine& engine) {
  if (engine.config.configScreen.rects[kTextSpeedItem].Present()) {
    const int step = engine.vars.g[58] / 52;
    return step == 4 ? 0 : step + 1;
  }
  return engine.vars.g[61] == 0 ? 2 : 0;
}

void NewGameInit(Engine& engine) {
  ClearGameVariables(engine.vars);
  engine.vars.strings[9].clear();
  int32_t* s = engine.vars.s;
  s[6] = engine.config.namesChanged;
  for (int n = 1; n <= kPatchArchives; ++n) s[40 + n] = engine.archives.patches[n - 1].has_value() ? 1 : 0;
  SetTextColours(engine);
  s[7] = 1;
  SetPositions(engine);
  SetWindowGeometry(engine);
  engine.state.displayRefreshHz = engine.platform->RefreshRateHz();
  s[16] = engine.state.displayRefreshHz;
  // The selectors of the configuration screen's option groups write their values into the
  // variables the groups name; an absent group (switch 0) names none.
  for (int g = 0; g < 4; ++g) {
    const int id = engine.config.configScreen.groupSwitch[g];
    if (id != 0) WriteVariable(engine, id, engine.vars.g[86 + g]);
  }
  engine.text.speed = TextSpeedFromSettings(engine);
  ClearBacklog(engine.text.backlog);
}

}  // namespace tova
