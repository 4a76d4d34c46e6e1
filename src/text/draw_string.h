// Drawing a string of message-font glyphs into a soft image (name plate, choice buttons, system
// screens). The glyph pixels are OR-ed in; columns advance p / 2 per half-width character, and a
// string stops before the first character that would not fit in the image's width.
#pragma once
#include <cstdint>
#include <string>

namespace tova {

struct Engine;

void DrawStringColour(Engine& engine, const std::string& text, int x, int y, int image, int p, uint32_t colour);

// In text colour 0 (S30).
void DrawStringDefault(Engine& engine, const std::string& text, int x, int y, int image, int p);

// Centred in the image's width; "[C" + separator + three hex digits + "]" changes the colour,
// other "[...]" tags are skipped. Nothing is drawn when the text is wider than the image.
void DrawStringCentred(Engine& engine, const std::string& text, int y, int p, int image, uint32_t colour);

// With glyphs rasterized at a pixel size of their own.
void DrawStringSized(Engine& engine, const std::string& text, int x, int y, int image, uint32_t colour, int size,
                     int p);

// Bytes of the text outside "[...]" tags (the width DrawStringCentred gives it, in columns).
int VisibleLength(const std::string& text);

}  // namespace tova
