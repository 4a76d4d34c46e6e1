// The glyphs of the page: one small picture per character, kept in drawing order.
#pragma once
#include <cstdint>

namespace tova {

struct Engine;

// Appends the message-font glyph of a code at (x, y) of the text area, in a colour. Codes below
// 0x20 and codes without a glyph append nothing; a full list appends nothing.
void DrawGlyph(Engine& engine, uint32_t code, uint32_t colour, int x, int y);

// Appends a glyph rasterized at its own pixel size (ruby text).
void DrawSizedGlyph(Engine& engine, uint32_t code, uint32_t colour, int size, int x, int y);

// Deletes every glyph picture and empties the list.
void ReleaseGlyphs(Engine& engine);

// Makes every glyph's graphic again from its soft image (all graphics were deleted).
void RebuildGlyphGraphics(Engine& engine);

}  // namespace tova
