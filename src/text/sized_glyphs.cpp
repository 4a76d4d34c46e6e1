/*
 * Keeps up to four pixel sizes of one face, each with a map of glyph records made on first
 * request. A change of face name or boldness empties the whole cache before any lookup.
 */
#include "text/sized_glyphs.h"

#include <algorithm>

namespace tova {

namespace {

SizedFont& FontFor(SizedGlyphCache& cache, const FontSpec& spec, int size) {
  if (cache.faceName != spec.faceName || cache.bold != spec.bold) {
    cache.fonts.clear();
    cache.faceName = spec.faceName;
    cache.bold = spec.bold;
  }
  auto found = std::find_if(cache.fonts.begin(), cache.fonts.end(), [&](const SizedFont& f) { return f.size == size; });
  if (found != cache.fonts.end()) return *found;
  // Sizes stay in the order they were opened, and a hit does not move one, so the size opened
  // first is dropped first.
  if (cache.fonts.size() >= kSizedFonts) cache.fonts.erase(cache.fonts.begin());
  SizedFont font;
  font.size = size;
  font.face = std::shared_ptr<platform::FontFace>(platform::FontFace::Open(spec.faceName, size, spec.bold));
  cache.fonts.push_back(std::move(font));
  return cache.fonts.back();
}

}  // namespace

const uint8_t* SizedGlyphRecord(SizedGlyphCache& cache, const FontSpec& spec, int size, uint32_t code) {
  if (size < 1 || size > 255 || GlyphRecordIndex(code) < 0) return nullptr;
  SizedFont& font = FontFor(cache, spec, size);
  auto found = font.records.find(code);
  if (found != font.records.end()) return found->second.data();
  // At the limit, every record of this size is dropped at once, and pointers returned earlier for
  // this size stop being valid.
  if (font.records.size() >= kMaxRecordsPerSize) font.records.clear();
  int cellWidth = CellWidthFor(size), cellHeight = CellHeightFor(size);
  // The record holds two planes of cellWidth × cellHeight bytes. With no face it stays all zero,
  // so the glyph draws nothing.
  std::vector<uint8_t> record(static_cast<size_t>(cellWidth) * cellHeight * 2, 0);
  if (font.face) {
    RasterizeGlyphRecord(*font.face, code, spec.rasterizer, 2, record.data(), cellWidth, cellHeight, cache.scratch);
  }
  return font.records.emplace(code, std::move(record)).first->second.data();
}

}  // namespace tova
