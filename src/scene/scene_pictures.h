// Small picture helpers shared by the scene operations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tova {

struct Engine;

// A colour digit of a colour name: 0-9 and A-F give the digit times 16, anything else 255.
uint8_t ColourDigit(char c);

// True for a background colour name: "S" and three more characters, total length 4 or 5
// (upper-cased name).
bool IsBackgroundColourName(const std::string& upper);
// True for an overlay colour name: "S" and four more characters, total length 5.
bool IsOverlayColourName(const std::string& upper);

// A new screen-size soft image filled with one colour; -1 on failure.
int MakeColourImage(Engine& engine, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool withAlpha);

// A private copy of a soft image; -1 on failure.
int CopySoftImage(Engine& engine, int image);

// Decodes a picture straight into a new soft image that the caller owns (not cached); -1 on
// failure.
int LoadPictureDirect(Engine& engine, const std::string& name, int& width, int& height);

// Deletes a graphic or soft image handle when it is one and sets it to -1.
void DropGraphic(Engine& engine, int& graphic);
void DropSoftImage(Engine& engine, int& image);

// "name,x,y": the picture name and its offsets (0 when missing).
struct PictureLine {
  std::string name;
  int x = 0;
  int y = 0;
};
PictureLine ParsePictureLine(const std::string& line);

struct DefinitionLines;
// Blends the part lines (2 and after) of a "#" definition onto image: each part is loaded
// directly, blended at its offsets and released.
void BlendDefinitionParts(Engine& engine, int image, const DefinitionLines& definition);

// Lines of a background "#" definition: the base picture and up to four parts.
constexpr size_t kBgDefinitionLines = 5;
// The "#" composition `upperName` of the background definitions, made whole in a new soft image
// that the caller owns: its base picture with the parts of its next `maxLines` - 1 lines blended
// at their offsets. -1 when the name has no definition or its base picture does not load.
int LoadComposition(Engine& engine, const std::string& upperName, size_t maxLines, int& width, int& height);

// Where a character's body stands vertically for its height (the configured anchor rule).
int AnchorY(const Engine& engine, int height);

}  // namespace tova
