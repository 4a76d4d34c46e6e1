// The font set file "_FONTSET.TVA": byte 0 cell width, byte 1 cell height, bytes 2..121 the face
// name (NUL-padded), bytes 122..127 reserved (0), then 9264 × width × height × 2 bytes of glyph
// records. A file is accepted only when its header names the expected cell size and face and it
// has exactly the expected length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "text/font_set.h"

namespace tova {

// True when a 128-byte header names these cells and face. Names are compared as text over at
// most 120 bytes (up to the first NUL).
bool FontSetHeaderMatches(const uint8_t* header, int cellWidth, int cellHeight, const std::string& faceName);

// Writes the header of a set into the first 128 bytes of its image.
void FillFontSetHeader(FontSet& set);

// The font set in a file image, or nothing when the image is short, too long or made for other
// cells or another face.
std::optional<FontSet> ParseFontSet(const uint8_t* data, size_t size, int cellWidth, int cellHeight,
                                    const std::string& faceName);

// The same from a file; nothing also when the file cannot be read.
std::optional<FontSet> ReadFontSetFile(const std::string& path, int cellWidth, int cellHeight,
                                       const std::string& faceName);

// Writes the set atomically (temporary name, then renamed over the old file). False when it
// cannot be written or the cells do not fit the header's bytes.
bool WriteFontSetFile(const FontSet& set, const std::string& path);

}  // namespace tova
