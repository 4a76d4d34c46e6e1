// The viewer's commands and its connections to the rest of the engine: VIEWER opens a view,
// GRA_ENTRY marks a picture seen; the scene marks the pictures it shows; the start-up reads the
// catalogue; the end of a recollection returns to the viewer.
#pragma once
#include "script/record.h"

namespace tova {

struct Engine;

StepEnd HandleViewer(Engine& engine, Record& rec);
StepEnd HandleGraEntry(Engine& engine, Record& rec);

// Start-up: reads the catalogue of the "_VIEW" data script.
void LoadViewCatalogue(Engine& engine);
// A recollection ends (its scene jumped or returned, or the player ended it).
void EndViewerRecollection(Engine& engine);
// Connects the scene's seen pictures to the viewer's flags.
void InstallViewerCalls(Engine& engine);

}  // namespace tova
