/*
 * Presents the SELECT choice as a screen by handing its events and drawing to the shared choice
 * functions. A press goes to the message window's quick buttons before the choice. The focus list
 * pairs each button's rectangle with its text at the interpreter's current block depth.
 */
#include "text/choice_screen.h"

#include "app/engine.h"
#include "app/focus.h"
#include "text/choice.h"
#include "text/quick_buttons.h"

namespace tova {

void ChoiceScreen::Close(Engine& engine) { EndChoices(engine); }

// The message window's quick buttons stay usable under the choice.
bool ChoiceScreen::Press(Engine& engine, int buttons) {
  // Only a left press that a quick button takes stops here. Every other press reaches ClickChoice,
  // and each press reports itself handled.
  if ((buttons & platform::kMouseLeft) && ButtonClick(engine)) return true;
  ClickChoice(engine, buttons);
  return true;
}

bool ChoiceScreen::Hover(Engine& engine) {
  // The quick buttons are refreshed before the choice hover, so both react to the same pointer
  // position.
  RefreshButtons(engine);
  HoverChoice(engine);
  return true;
}

void ChoiceScreen::FocusItems(Engine& engine, FocusList& list) {
  const ChoiceState& choices = engine.choices;
  const ScriptState& script = engine.script;
  for (int i = 0; i < choices.count; ++i) {
    const ChoiceButton& b = choices.buttons[i];
    list.Add(b.x1, b.y1, b.x2, b.y2, script.choiceText[script.blockDepth][i]);
  }
}

void ChoiceScreen::Draw(Engine& engine) { DrawChoices(engine); }
void ChoiceScreen::BlendOnto(Engine& engine, int image) { BlendChoices(engine, image); }
void ChoiceScreen::RebuildGraphics(Engine& engine) { RebuildChoiceGraphics(engine); }

}  // namespace tova
