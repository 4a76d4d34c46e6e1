// Changing the message font while a game runs: the glyph table is rendered anew for the text
// state's FontSpec and the page on screen is drawn again with it.
#pragma once

namespace tova {

struct Engine;

// Renders the glyph table for engine.text.fontSpec (kept as the glyph folder's font set file),
// forgets the glyphs made at other sizes and redraws the page's lines in the new font.
void RebuildMessageFont(Engine& engine);

}  // namespace tova
