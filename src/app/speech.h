// Self-voicing: the engine reads new messages and the focused items aloud through a speech
// sink: the system's speech service in the game, a recorder in "tova-tool play". Off by
// default; V toggles it and the choice is kept per user.
#pragma once
#include <functional>
#include <string>

namespace tova {

struct Engine;

// Takes UTF-8 text to say in place of what is being said (empty: only stop).
using SpeechSink = std::function<void(const std::string& utf8)>;

// Gives the engine its sink (none: self-voicing says nothing).
void SetSpeechSink(const Engine& engine, SpeechSink sink);

// Says the Shift-JIS text when self-voicing is on; a new line interrupts the one being said.
void SpeakText(Engine& engine, const std::string& sjis);

// V: turns self-voicing on or off and keeps the choice in the per-user store.
void ToggleSelfVoicing(Engine& engine);

}  // namespace tova
