// The speaker's face picture beside the message text.
#pragma once
#include <string>

namespace tova {

struct Engine;

// Shows a face (FACE, the FACE tag, and the graphics rebuild with transition -1). The name is
// a picture, or "#" + a character definition whose first line is the base picture
// ("name,x,y") and whose optional second line a part. The empty name hides the face without a
// transition. Returns 1 when a "#" definition is missing or its picture cannot be loaded.
int SetFace(Engine& engine, const std::string& name, int transition);

// The face shown again after the graphics were rebuilt (no transition).
void RerunFace(Engine& engine);

// Hides the face (presentation reset).
void HideFace(Engine& engine);

}  // namespace tova
