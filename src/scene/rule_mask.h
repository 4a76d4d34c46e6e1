// The rule (mask) picture of the rule wipes: a grey picture loaded by MASK or MFADE, or a
// procedural mask of the screen size built by MAKE_MASK and by the mask transition types. A
// pixel of the snapshot gives way to the new scene when the wipe's border passes its grey level.
#pragma once
#include <string>

namespace tova {

struct Engine;

// Procedural mask kinds of BuildMask.
constexpr int kMaskRowsFromEdges = 0;     // rows from the top and bottom edges to the middle
constexpr int kMaskColumnsFromEdges = 1;  // columns from the left and right edges
constexpr int kMaskNoise = 2;             // every pixel random
constexpr int kMaskSquares4 = 3;          // random squares of 4, 16 and 64 pixels
constexpr int kMaskSquares16 = 4;
constexpr int kMaskSquares64 = 5;
constexpr int kMaskRandomRows = 6;        // every row random (7 the same)
constexpr int kMaskRandomRows2 = 7;
constexpr int kMaskDiagonal = 8;          // diagonal bands of 40 x 40 boxes
constexpr int kMaskLeftToRight = 9;       // columns from left to right

// MASK: the rule picture `name` becomes the rule image and graphic. The empty name forgets the
// rule; so does a picture that cannot be loaded (reported as a script error).
void SetRule(Engine& engine, const std::string& name);
// Loads the named rule picture again (after the picture cache was flushed).
void ReloadRulePicture(Engine& engine);
// MAKE_MASK: builds mask `kind` as the rule image (an 8-bit grey image of the screen size).
// The rule graphic is not changed: the mask types of StartTransition make theirs.
void BuildMask(Engine& engine, int kind);
// Makes the rule graphic from the current rule image.
void MakeRuleGraphicFromImage(Engine& engine);
// After every graphic was deleted: the rule graphic is made again from what it was made from,
// the rule image, or the named rule picture when a mask has replaced the image since.
void RemakeRuleGraphic(Engine& engine);
// MFADE: the rule picture `name` wipes the snapshot away over `ms`. Nothing in skip mode.
void RuleFade(Engine& engine, int ms, const std::string& name);

}  // namespace tova
