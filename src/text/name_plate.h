// The speaker's name plate above the message window.
#pragma once
#include <cstdint>
#include <string>

namespace tova {

struct Engine;

// Creates (again) the name-text picture at its configured size.
void CreateNameTextImage(Engine& engine);

// Shows a speaker's name in a colour (the empty name hides the plate). The backlog's speaker
// is set to the same text.
void SetNamePlate(Engine& engine, const std::string& name, uint32_t colour);

// Hides the name (BG, BGKEEP, SPR, and the next line after a page clear).
void ClearNamePlate(Engine& engine);

// A page clear: a shown name stays until the next line starts; with the no-plate option it
// goes at once.
void NamePlateAfterPageClear(Engine& engine);

}  // namespace tova
