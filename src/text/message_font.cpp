#include "text/message_font.h"

#include <utility>

#include "app/engine.h"
#include "text/font_set.h"
#include "script/variable_access.h"
#include "text/message_text.h"
#include "text/name_plate.h"

namespace tova {

void RebuildMessageFont(Engine& engine) {
  TextState& text = engine.text;
  text.fontSet = BuildFontSet(text.fontSpec, engine.startup.glyphFolder);
  text.sizedGlyphs = SizedGlyphCache{};
  // The speaker's name is drawn in the message font too; how long it stays and whose page it
  // belongs to do not change.
  WindowState& window = engine.window;
  if (window.nameFlag != 0 && !window.name.empty()) {
    const int flag = window.nameFlag;
    const std::string speaker = text.backlog.speaker;
    SetNamePlate(engine, window.name, static_cast<uint32_t>(SVar(engine, svar::kTextColour0)));
    window.nameFlag = flag;
    text.backlog.speaker = speaker;
  }
  if (text.pageLines.empty()) return;
  // A line still being typed is finished first, so the redrawn page and the typing agree; the
  // page's at-once state stays as it was.
  const bool atOnce = text.atOnce;
  FlushLine(engine);
  text.atOnce = atOnce;
  RedrawPage(engine, text.colour, text.pageLines);
}

}  // namespace tova
