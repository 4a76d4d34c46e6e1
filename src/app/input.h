// Input routing: once per frame the devices are read, their changes become events, and each
// event goes to whoever owns it now (a confirmation, a system screen or the game mode). A frame
// in which an event was taken runs no game logic.
#pragma once
#include <cstdint>
#include <string>

namespace tova {

struct Engine;

// Reads the input once and routes its events; true when one was taken this frame.
bool PollInput(Engine& engine);

// The event handlers; each returns true when it took the event.
bool KeyPress(Engine& engine, int key);
bool KeyRelease(Engine& engine, int key);
// Where a press comes from: a mouse button, or a key or controller button standing for one (those
// act wherever the pointer is, even off the game screen).
enum class PressSource { kPointer, kKey };
bool ButtonPress(Engine& engine, int pressed, PressSource source = PressSource::kPointer);
bool ButtonRelease(Engine& engine, int released);
bool MouseMove(Engine& engine);
bool WheelTurn(Engine& engine);

// What a reader's click does to the story text: completes the typing line, or ends a page or
// line wait (clearing the page). False when the story waits for something a click cannot end.
bool AdvanceText(Engine& engine);

// The script a dropped file runs: its base name without folder and extension, in Shift-JIS.
// Empty when the name has no Shift-JIS form.
std::string DroppedScriptName(const std::string& utf8Path);

}  // namespace tova
