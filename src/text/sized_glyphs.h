// Glyphs rasterized at a pixel size of their own (ruby text, DrawStringSized), made on demand
// from the message face and kept per size.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/fonts.h"
#include "text/font_set.h"

namespace tova {

struct SizedFont {
  int size = 0;
  std::shared_ptr<platform::FontFace> face;  // null when no face could be opened
  std::unordered_map<uint32_t, std::vector<uint8_t>> records;
};

// A few sizes at a time; each keeps at most kMaxRecordsPerSize glyphs and starts afresh beyond.
constexpr size_t kSizedFonts = 4;
constexpr size_t kMaxRecordsPerSize = 2048;

struct SizedGlyphCache {
  std::vector<SizedFont> fonts;
  std::string faceName;  // the face the fonts were opened for
  bool bold = false;
  std::vector<uint8_t> scratch;
};

// The record (intensity then alpha plane, (size + 12) × (size + 20) each) of a code drawn at a
// pixel size with the FontSpec's face; nullptr when the code has no glyph slot or size is below 1.
const uint8_t* SizedGlyphRecord(SizedGlyphCache& cache, const FontSpec& spec, int size, uint32_t code);

}  // namespace tova
