// How a transition draws its snapshot over the new scene, one kind of drawing per function.
// Each draws at the letterbox offset and leaves the blend parameter at 255.
#pragma once

namespace tova {

struct Engine;

// The snapshot with blend parameter `level` (0..255), its own alpha ignored: a cross-fade.
void DrawFadedSnapshot(Engine& engine, int level);
// The snapshot through the rule graphic with `border` (0..255) and `range` (1 hard, 64 soft).
// Without a rule graphic the snapshot is drawn whole, except at border 255 (the finishing
// frame), where the new scene shows at once.
void DrawRuledSnapshot(Engine& engine, int border, int range);

// Blinds at progress p: type 11 columns from the left, 13 from the right, 12 rows. False when
// the blinds are fully open (then drawn at their last progress, which shows nothing).
bool DrawBlinds(Engine& engine, int type, int progress);

// Irises: type 17 the new scene grows from the centre in a circle of radius r; type 18 the old
// scene shrinks into a circle of radius r.
void DrawIrisOut(Engine& engine, int radius);
void DrawIrisIn(Engine& engine, int radius);
// Largest radius of an iris: three fifths of the screen width.
int IrisMaxRadius(const Engine& engine);

}  // namespace tova
