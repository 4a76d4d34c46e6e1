#include "text/choice_screen.h"

#include "app/engine.h"
#include "text/choice.h"
#include "text/quick_buttons.h"

namespace tova {

void ChoiceScreen::Close(Engine& engine) { EndChoices(engine); }

// The message window's quick buttons stay usable under the choice.
bool ChoiceScreen::Press(Engine& engine, int buttons) {
  if ((buttons & platform::kMouseLeft) && ButtonClick(engine)) return true;
  ClickChoice(engine, buttons);
  return true;
}

bool ChoiceScreen::Hover(Engine& engine) {
  RefreshButtons(engine);
  HoverChoice(engine);
  return true;
}

void ChoiceScreen::Draw(Engine& engine) { DrawChoices(engine); }
void ChoiceScreen::BlendOnto(Engine& engine, int image) { BlendChoices(engine, image); }
void ChoiceScreen::RebuildGraphics(Engine& engine) { RebuildChoiceGraphics(engine); }

}  // namespace tova
