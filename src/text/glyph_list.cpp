/*
 * Turns each drawn character into its own soft image, filled from a glyph record, plus a graphic
 * made from that image, and appends both to the engine's fixed-capacity glyph list in drawing
 * order. DrawGlyph takes its records and cell size from the font set, and DrawSizedGlyph takes
 * them from the sized-glyph cache at the cell size for a pixel size; both go through AppendRecord.
 * ReleaseGlyphs deletes both handles of every entry and empties the list. RebuildGlyphGraphics
 * makes the graphics again from the soft images, which are the copies that last.
 */
#include "text/glyph_list.h"

#include "app/engine.h"
#include "text/font_set_draw.h"
#include "text/sized_glyphs.h"

namespace tova {

namespace {

// A new cell picture holding the record in a colour, stored at (x, y) of the page.
void AppendRecord(Engine& engine, const uint8_t* record, int cellWidth, int cellHeight, uint32_t code, uint32_t colour,
                  int x, int y) {
  GlyphList& list = engine.text.glyphs;
  // A full list does not grow; the glyph is only counted in dropped, which ReleaseGlyphs sets back
  // to 0.
  if (list.count >= kGlyphListCapacity) {
    list.dropped += 1;
    return;
  }
  platform::Renderer& renderer = engine.platform->renderer();
  int image = renderer.CreateSoftImage(cellWidth, cellHeight, true);
  // A failed image creation leaves no entry and is not counted as dropped.
  if (image < 0) return;
  BgraView view{renderer.SoftImagePixels(image), cellWidth, cellHeight, renderer.SoftImagePitch(image)};
  WriteGlyphRecord(record, cellWidth, cellHeight, colour, view, 0, 0);
  // count goes up only after the image exists, so every entry below count has a soft image.
  GlyphEntry& entry = list.entries[list.count++];
  entry.softImage = image;
  entry.graphic = renderer.MakeGraphic(image);
  entry.x = x;
  entry.y = y;
  entry.code = code;
}

}  // namespace

void DrawGlyph(Engine& engine, uint32_t code, uint32_t colour, int x, int y) {
  const FontSet& set = engine.text.fontSet;
  // Control codes and a font set that is not ready append nothing.
  if (code < 0x20 || !set.Ready()) return;
  const uint8_t* record = set.Record(code);
  if (record == nullptr) return;
  AppendRecord(engine, record, set.cellWidth, set.cellHeight, code, colour, x, y);
}

void DrawSizedGlyph(Engine& engine, uint32_t code, uint32_t colour, int size, int x, int y) {
  if (code < 0x20) return;
  TextState& text = engine.text;
  const uint8_t* record = SizedGlyphRecord(text.sizedGlyphs, text.fontSpec, size, code);
  if (record == nullptr) return;
  AppendRecord(engine, record, CellWidthFor(size), CellHeightFor(size), code, colour, x, y);
}

void ReleaseGlyphs(Engine& engine) {
  GlyphList& list = engine.text.glyphs;
  platform::Renderer& renderer = engine.platform->renderer();
  for (int i = 0; i < list.count; ++i) {
    GlyphEntry& entry = list.entries[i];
    if (entry.graphic >= 0) renderer.DeleteGraphic(entry.graphic);
    if (entry.softImage >= 0) renderer.DeleteSoftImage(entry.softImage);
    // Resetting the entry leaves no stale handles in the slot for the next glyph that lands there.
    entry = GlyphEntry{};
  }
  list.count = 0;
  list.dropped = 0;
}

void RebuildGlyphGraphics(Engine& engine) {
  GlyphList& list = engine.text.glyphs;
  platform::Renderer& renderer = engine.platform->renderer();
  for (int i = 0; i < list.count; ++i) {
    GlyphEntry& entry = list.entries[i];
    // An entry without a soft image gets -1, so ReleaseGlyphs skips it; old graphics are not
    // deleted here.
    entry.graphic = entry.softImage >= 0 ? renderer.MakeGraphic(entry.softImage) : -1;
  }
}

}  // namespace tova
