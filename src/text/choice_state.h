// The state of the choice screens: the column of choice buttons of a SELECT and the picture with
// clickable regions of a CLICKMAP, and the hovered entry both share.
#pragma once
#include "script/script_state.h"
#include "text/window_state.h"

namespace tova {

// One offered choice: its text drawn twice (normal and hovered colour) into button-size
// pictures, and where the button stands on the game screen.
struct ChoiceButton {
  WindowPicture normalText;
  WindowPicture hoverText;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

// Fade counter of a click-map region: full while hovered, counting down after the pointer left.
constexpr int kRegionFadeFull = 16;

struct ClickRegion {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int sx = 0;             // where the region's look is cut from the hover picture
  int sy = 0;
  bool slowFade = false;  // kept from click map to click map unless a region line sets it
  int fadeCounter = 0;    // 0..16
};

struct ChoiceState {
  // A choice or click map is on screen (the input router offers no press to the system bar).
  bool open = false;
  int hovered = 0;  // 1..count, 0 none

  // SELECT.
  int count = 0;
  ChoiceButton buttons[kMaxChoices];
  // The column's layout: taken from the configuration on the first choice, where zeros are
  // filled in from the screen, and kept for the rest of the run.
  bool layoutTaken = false;
  int centreY = 0;
  int leftX = 0;
  int gap = 0;

  // CLICKMAP.
  WindowPicture mapBase;
  WindowPicture mapHover;
  WindowPicture mapThird;  // loaded and kept, not drawn
  int regionCount = 0;
  ClickRegion regions[kMaxChoices];
};

}  // namespace tova
