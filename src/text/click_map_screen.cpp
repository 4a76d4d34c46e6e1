/*
 * Presents the CLICKMAP as a screen drawn instead of the scene, passing its events to the click
 * map and shared choice functions. Presses and hovers are always reported handled. Focus items are
 * the bare region rectangles, with no text. The scene picture blends the base and then object
 * layers 1 and 2, the order DrawClickMap uses.
 */
#include "text/click_map_screen.h"

#include "app/engine.h"
#include "app/focus.h"
#include "scene/compose.h"
#include "text/choice.h"
#include "text/click_map.h"

namespace tova {

void ClickMapScreen::Close(Engine& engine) { EndClickMap(engine); }

bool ClickMapScreen::Press(Engine& engine, int buttons) {
  ClickChoice(engine, buttons);
  return true;
}

bool ClickMapScreen::Hover(Engine& engine) {
  HoverChoice(engine);
  return true;
}

// The regions in their order in the block.
void ClickMapScreen::FocusItems(Engine& engine, FocusList& list) {
  const ChoiceState& choices = engine.choices;
  for (int i = 0; i < choices.regionCount; ++i) {
    const ClickRegion& r = choices.regions[i];
    list.Add(r.x1, r.y1, r.x2, r.y2);
  }
}

void ClickMapScreen::Draw(Engine& engine) { DrawClickMap(engine); }
void ClickMapScreen::BlendOnto(Engine& engine, int image) {
  // The lit regions are left out, so the scene picture holds only the base and the object layers.
  BlendClickMapBase(engine, image);
  BlendObjectLayer(engine, 1);
  BlendObjectLayer(engine, 2);
}
void ClickMapScreen::RebuildGraphics(Engine& engine) { RebuildClickMapGraphics(engine); }

}  // namespace tova
