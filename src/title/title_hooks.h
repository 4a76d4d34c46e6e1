// This game's hooks into the engine: its start-up set-up and the picture-name hook.
#pragma once
#include <string>

namespace tova {

struct Engine;

// The name a background (kind 1), line-up character (2) or face (3) is looked up under: this
// game only upper-cases it, whatever the kind.
std::string PictureNameHook(Engine& engine, int kind, const std::string& name);

// Start-up: the dictionary starts with no entries and no current entry, and the picture-name
// hook is installed.
void SetUpMapAndDictionary(Engine& engine);

}  // namespace tova
