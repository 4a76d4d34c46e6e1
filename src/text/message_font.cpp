#include "text/message_font.h"

#include <utility>

#include "app/engine.h"
#include "text/font_set.h"
#include "text/message_text.h"

namespace tova {

void RebuildMessageFont(Engine& engine) {
  TextState& text = engine.text;
  text.fontSet = BuildFontSet(text.fontSpec, engine.startup.glyphFolder);
  text.sizedGlyphs = SizedGlyphCache{};
  if (text.pageLines.empty()) return;
  // A line still being typed is finished first, so the redrawn page and the typing agree; the
  // page's at-once state stays as it was.
  const bool atOnce = text.atOnce;
  FlushLine(engine);
  text.atOnce = atOnce;
  RedrawPage(engine, text.colour, text.pageLines);
}

}  // namespace tova
