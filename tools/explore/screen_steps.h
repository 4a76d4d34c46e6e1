// What the explorer does on the screens that wait for the player outside the script's choices.
// The map screen is a choice among its open destinations; the viewer, the dictionary, the save and
// load screen and the configuration screen are looked at and left, as a reader who goes back to
// the story would.
#pragma once
#include <string>
#include <vector>

namespace tova {
struct Engine;
}

namespace tova::tool::explore {

// A destination of the map screen a path can take: its number (1..3) and its name in the path.
struct Destination {
  int number = 0;
  std::string name;
};

// The destinations open on the map screen while it waits for a click; empty while it fades out
// after one (or when the map is not showing).
std::vector<Destination> WaitingDestinations(Engine& engine);

// Clicks a destination as the player does: the pointer moves onto its box, then the button.
void TakeDestination(Engine& engine, int number);

// Leaves the viewer, or closes the dictionary, the save and load screen or the configuration
// screen, with a right click. False when none of them is showing.
bool LeaveLookingScreen(Engine& engine);

// The confirmation panel asks a question with YES and NO (quitting, ending a recollection ...):
// true while it waits for the answer.
bool PanelAsks(Engine& engine);
// Answers it as the player does: YES is clicked, NO is a right click.
void Answer(Engine& engine, bool yes);
// Any other panel is passed: a name entry takes its default name (Return), a notice is closed
// (a right click), the "saved" notice closes itself. False when no panel is open.
bool PassPanel(Engine& engine);

}  // namespace tova::tool::explore
