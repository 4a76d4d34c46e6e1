/*
 * Lays Shift JIS strings into soft images through a BGRA view of the target. Each character goes p
 * / 2 pixels further per byte. DrawStringColour and DrawStringSized share LayOutString, which
 * stops at the first character past the width. DrawStringCentred measures the visible columns
 * first and reads colour tags. The glyphs come from the font set or from the sized glyph records.
 */
#include "text/draw_string.h"

#include "app/engine.h"
#include "text/font_set_draw.h"
#include "script/system_vars.h"
#include "text/sized_glyphs.h"
#include "text/sjis_chars.h"
#include "text/text_tags.h"

namespace tova {

namespace {

BgraView ViewOf(Engine& engine, int image) {
  platform::Renderer& renderer = engine.platform->renderer();
  BgraView view;
  // A palette image, or one with no size, gives an empty view with null pixels, which every caller
  // treats as nothing to draw.
  if (!renderer.SoftImageSize(image, view.width, view.height) || renderer.IsPaletteImage(image)) return BgraView{};
  view.pixels = renderer.SoftImagePixels(image);
  view.pitch = renderer.SoftImagePitch(image);
  return view;
}

// Index of the "]" closing a tag opened at index open, walking whole characters; npos if none.
size_t TagEnd(const std::string& text, size_t open) {
  // Stepping by whole characters keeps a "]" that is the second byte of a double-byte character
  // from closing the tag.
  for (size_t i = open + 1; i < text.size(); i += SjisCharLength(text, i)) {
    if (text[i] == ']') return i;
  }
  return std::string::npos;
}

// Walks the characters of a string laid out from x, calling draw(code, px) for each one that
// fits in the width.
template <typename Draw>
void LayOutString(const std::string& text, int x, int p, int width, Draw&& draw) {
  int column = 0;
  for (size_t i = 0; i < text.size();) {
    int length = SjisCharLength(text, i);
    uint32_t code = SjisCodeAt(text, i);
    // For example, with p = 24 and x = 10, a double-byte character after three half-width ones
    // starts at 46 and ends at 70. It is drawn only if 70 is at most the width.
    if (x + (column + length) * p / 2 > width) return;
    draw(code, x + column * p / 2);
    column += length;
    i += length;
  }
}

}  // namespace

void DrawStringColour(Engine& engine, const std::string& text, int x, int y, int image, int p, uint32_t colour) {
  BgraView view = ViewOf(engine, image);
  const FontSet& set = engine.text.fontSet;
  if (view.pixels == nullptr || !set.Ready()) return;
  LayOutString(text, x, p, view.width, [&](uint32_t code, int px) { OrGlyph(set, code, colour, view, px, y); });
}

void DrawStringDefault(Engine& engine, const std::string& text, int x, int y, int image, int p) {
  DrawStringColour(engine, text, x, y, image, p, static_cast<uint32_t>(SVar(engine, svar::kTextColour0)));
}

int VisibleLength(const std::string& text) {
  int visible = 0;
  for (size_t i = 0; i < text.size();) {
    // A "[" with no closing "]" is counted and drawn as an ordinary character.
    if (text[i] == '[') {
      size_t end = TagEnd(text, i);
      if (end != std::string::npos) {
        i = end + 1;
        continue;
      }
    }
    int length = SjisCharLength(text, i);
    visible += length;
    i += length;
  }
  return visible;
}

void DrawStringCentred(Engine& engine, const std::string& text, int y, int p, int image, uint32_t colour) {
  BgraView view = ViewOf(engine, image);
  const FontSet& set = engine.text.fontSet;
  if (view.pixels == nullptr || !set.Ready()) return;
  int visible = VisibleLength(text);
  // For example, 20 visible columns at p = 24 need 240 pixels, and in an image 300 wide the text
  // starts at x0 = 30.
  if (visible * p / 2 > view.width) return;
  int x0 = (view.width - visible * p / 2) / 2;
  int column = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      size_t end = TagEnd(text, i);
      if (end != std::string::npos) {
        // "[C" + one separator + three hex digits + "]".
        if (end - i == 6 && (text[i + 1] == 'C' || text[i + 1] == 'c')) colour = TagColour(text.substr(i + 3, 3));
        i = end + 1;
        continue;
      }
    }
    int length = SjisCharLength(text, i);
    OrGlyph(set, SjisCodeAt(text, i), colour, view, x0 + column * p / 2, y);
    column += length;
    i += length;
  }
}

void DrawStringSized(Engine& engine, const std::string& text, int x, int y, int image, uint32_t colour, int size,
                     int p) {
  BgraView view = ViewOf(engine, image);
  // No font set check is made here; the sized glyph records stand alone.
  if (view.pixels == nullptr) return;
  TextState& state = engine.text;
  LayOutString(text, x, p, view.width, [&](uint32_t code, int px) {
    const uint8_t* record = SizedGlyphRecord(state.sizedGlyphs, state.fontSpec, size, code);
    // A character without a sized record draws nothing but still takes its column.
    if (record != nullptr) OrGlyphRecord(record, CellWidthFor(size), CellHeightFor(size), colour, view, px, y);
  });
}

}  // namespace tova
