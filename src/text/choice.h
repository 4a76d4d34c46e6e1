// Choices: the column of buttons a SELECT offers, the hover and click that answer it, and the
// operations shared with the click map (hover, click, the open flag).
#pragma once
#include <string>

namespace tova {

struct Engine;

// Shows the cases the interpreter offered at its current block depth as buttons; game mode 2.
void OpenChoices(Engine& engine);

// Releases the choice pictures, forgets the cancel target and clears the page; skip mode stops
// unless the keep-skip option (G55) is on.
void EndChoices(Engine& engine);

// The hovered entry (button or click-map region) under the pointer; moving onto another entry
// plays the pointer sound.
void HoverChoice(Engine& engine);

// A press while a choice or click map is shown (bit 0 left, bit 1 right): the right button takes
// the cancel case when there is one, the left button the hovered entry. With an answer the story
// continues at its case in story play.
void ClickChoice(Engine& engine, int buttons);

// True while a choice or click map is on screen.
bool ChoiceOpen(Engine& engine);

// The frame's drawing of the buttons (game mode 2), and their form in the scene picture.
void DrawChoices(Engine& engine);
void BlendChoices(Engine& engine, int image);

// Remakes the choice text graphics from their soft images after every graphic was deleted (the
// buttons belong to the window, which remakes them).
void RebuildChoiceGraphics(Engine& engine);

// Connects the interpreter's SELECT and CLICKMAP to the choice screens.
void InstallChoiceCalls(Engine& engine);

// The automatic save before a choice or click map. The save data does not exist yet: this does
// nothing until the save-data operation takes its place.
void AutoSaveBeforeChoice(Engine& engine);

}  // namespace tova
