/*
 * Resets the game variables and fills the system variables a new game starts from: patch-archive
 * flags, text colours, character positions, message-window geometry, refresh rate and option-group
 * values, then the text speed and an empty backlog. Each helper fills one group of S variables
 * from engine.config, in the order NewGameInit calls them.
 */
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
  int32_t* colours = &SVar(engine, svar::kTextColour0);
  for (int i = 0; i < svar::kTextColours; ++i) {
    // The top byte is forced to 0xFF, so a configured colour 0 of zero reads as 0xFF000000 below
    // and switches every entry to the built-in table.
    colours[i] = AsVariable(engine.config.textColours[i] | 0xFF000000u);
  }
  if (static_cast<uint32_t>(colours[0]) == 0xFF000000u) {
    for (int i = 0; i < svar::kTextColours; ++i) colours[i] = AsVariable(kBuiltInTextColours[i]);
  }
}

void SetPositions(Engine& engine) {
  int positions[svar::kPositionCount];
  // positionMode 0 takes the lineup computed from the screen width. Any other value copies the
  // configured positions unchanged.
  if (engine.config.positionMode != 0) {
    for (int i = 0; i < svar::kPositionCount; ++i) positions[i] = engine.config.positions[i];
  } else {
    DefaultLineupPositions(engine.state.screenWidth, positions);
  }
  for (int i = 0; i < svar::kPositionCount; ++i) SVar(engine, svar::kPositions + i) = positions[i];
}

void SetWindowGeometry(Engine& engine) {
  const GameConfig& config = engine.config;
  SVar(engine, svar::kWindowX) = config.windowPosition.x;
  SVar(engine, svar::kWindowY) = config.windowPosition.y;
  SVar(engine, svar::kTextOffsetX) = config.normalText.textOffset.x;
  SVar(engine, svar::kTextOffsetY) = config.normalText.textOffset.y;
  SVar(engine, svar::kTextWidth) = config.normalText.textArea.width;
  SVar(engine, svar::kTextHeight) = config.normalText.textArea.height;
  SVar(engine, svar::kCharsPerLine) = config.normalText.charsPerLine;
  SVar(engine, svar::kLines) = config.normalText.lines;
  SVar(engine, svar::kPitchX) = config.normalText.pitch.x;
  SVar(engine, svar::kPitchY) = config.normalText.pitch.y;
  SVar(engine, svar::kPlateX) = config.namePlateOffset.x;
  SVar(engine, svar::kPlateY) = config.namePlateOffset.y;
}

}  // namespace

int TextSpeedFromSettings(const Engine& engine) {
  if (engine.config.configScreen.rects[kTextSpeedItem].Present()) {
    const int step = GVar(engine, gvar::kTextSpeed) / 52;
    // The slider value divided by 52 picks a step. Values 0..51 give 1, 156..207 give 4, and step
    // 4 (208..259) gives 0, a whole line at once.
    return step == 4 ? 0 : step + 1;
  }
  // Without the slider, the instant-text option alone decides: off gives 2 characters per frame,
  // on gives 0.
  return GVar(engine, gvar::kInstantText) == 0 ? 2 : 0;
}

void NewGameInit(Engine& engine) {
  ClearGameVariables(engine.vars);
  engine.vars.strings[9].clear();
  SVar(engine, svar::kNamesChanged) = engine.config.namesChanged;
  // Patch archive n (counted from 1) sets its flag at kPatchArchives + n, so the slot at
  // kPatchArchives itself is not written here.
  for (int n = 1; n <= kPatchArchives; ++n) {
    SVar(engine, svar::kPatchArchives + n) = engine.archives.patches[n - 1].has_value() ? 1 : 0;
  }
  SetTextColours(engine);
  SVar(engine, svar::kNewGameMark) = 1;
  SetPositions(engine);
  SetWindowGeometry(engine);
  engine.state.displayRefreshHz = engine.platform->RefreshRateHz();
  SVar(engine, svar::kRefreshHz) = engine.state.displayRefreshHz;
  // The selectors of the configuration screen's option groups write their values into the
  // variables the groups name; an absent group (switch 0) names none.
  for (int g = 0; g < 4; ++g) {
    const int id = engine.config.configScreen.groupSwitch[g];
    if (id != 0) WriteVariable(engine, id, GVar(engine, gvar::kOptionSelectors + g));
  }
  engine.text.speed = TextSpeedFromSettings(engine);
  ClearBacklog(engine.text.backlog);
}

}  // namespace tova
