/*
 * Renders UTF-8 text onto a Canvas. The text is converted to Shift-JIS character codes, and each
 * code is rasterised through a cached gothic FontFace into a coverage glyph. The glyphs are laid
 * along a pen with fixed advances and stamped onto the canvas with coverage as alpha. DrawText
 * stamps outline copies at offsets within a disc before the ink pass, so the ink lies on top;
 * DrawTextIn centres the text in a box.
 */
#include "text.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/fonts.h"
#include "platform/sjis.h"

namespace demo_art {

namespace {

// "ＭＳ ゴシック" in Shift-JIS: the engine's gothic face name.
const std::string kGothic = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

tova::platform::FontFace* Face(int size, bool bold) {
  // Faces are cached per size and boldness for the life of the program. A failed Open leaves a
  // null entry, which is tried again on the next call.
  static std::map<std::pair<int, bool>, std::unique_ptr<tova::platform::FontFace>> faces;
  auto& face = faces[{size, bold}];
  if (!face) face = tova::platform::FontFace::Open(kGothic, size, bold);
  return face.get();
}

std::vector<uint32_t> SjisCodes(const std::string& utf8) {
  std::vector<uint32_t> codes;
  // A failed conversion becomes an empty string, so no codes, a width of 0 and nothing drawn.
  const std::string sjis = tova::platform::Utf8ToSjis(utf8).value_or("");
  for (size_t i = 0; i < sjis.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(sjis[i]);
    // Shift-JIS lead bytes join the next byte into one 16-bit code: 0x82 then 0x6C gives 0x826C. A
    // lead byte at the very end stays a single code.
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead && i + 1 < sjis.size()) {
      codes.push_back(b << 8 | static_cast<uint8_t>(sjis[i + 1]));
      ++i;
    } else {
      codes.push_back(b);
    }
  }
  return codes;
}

struct Glyph {
  int width, height, originX, originY;
  std::vector<uint8_t> cover;  // 0..64
};

// Lays the text out on the baseline; returns the glyphs, their pen positions and the width.
double Layout(const std::string& utf8, int size, bool bold, std::vector<std::pair<double, Glyph>>& glyphs, int& ascent) {
  tova::platform::FontFace* face = Face(size, bold);
  if (!face) return 0;
  ascent = face->Ascent();
  double pen = 0;
  for (uint32_t code : SjisCodes(utf8)) {
    tova::platform::GlyphImage image;
    // Advances ignore font metrics: full size for double-byte codes and half size otherwise, so 30
    // or 15 at size 30. Codes that fail to render still advance the pen.
    const double advance = code > 0xFF ? size : size / 2.0;
    if (face->RenderOutline(code, image)) {
      Glyph g{image.width, image.height, image.originX, image.originY, {}};
      g.cover.resize(static_cast<size_t>(image.width) * image.height);
      for (int y = 0; y < image.height; ++y) {
        // Copies rows by the image pitch into a tightly packed width × height buffer.
        for (int x = 0; x < image.width; ++x) g.cover[static_cast<size_t>(y) * image.width + x] = image.pixels[y * image.pitch + x];
      }
      glyphs.push_back({pen, std::move(g)});
    }
    pen += advance;
  }
  return pen;
}

void Stamp(Canvas& c, const std::vector<std::pair<double, Glyph>>& glyphs, double x, double baseline, const Colour& ink,
           int dx, int dy) {
  for (const auto& [pen, g] : glyphs) {
    const int left = static_cast<int>(x + pen) + g.originX + dx;
    // originX is the offset right of the pen, and originY is the height of the glyph's top above
    // the baseline.
    const int top = static_cast<int>(baseline) - g.originY + dy;
    for (int y = 0; y < g.height; ++y) {
      for (int gx = 0; gx < g.width; ++gx) {
        const uint8_t v = g.cover[static_cast<size_t>(y) * g.width + gx];
        // Coverage 0..64 becomes alpha 0..1. Empty pixels are skipped.
        if (v) c.Plot(left + gx, top + y, ink, v / 64.0);
      }
    }
  }
}

}  // namespace

double DrawText(Canvas& c, const std::string& utf8, double x, double y, int size, const Colour& ink, Align align,
                const Colour& outline, int outlineWidth, bool bold) {
  std::vector<std::pair<double, Glyph>> glyphs;
  int ascent = 0;
  const double width = Layout(utf8, size, bold, glyphs, ascent);
  if (width == 0) return 0;
  if (align == Align::Centre) x -= width / 2;
  if (align == Align::Right) x -= width;
  // y is the top of the text, so the baseline sits one ascent below it.
  const double baseline = y + ascent;
  // No outline when outlineWidth is 0. Otherwise offsets with dx² + dy² ≤ w² + 1 are used,
  // excluding the centre: width 2 gives 20 stamps.
  for (int dy = -outlineWidth; dy <= outlineWidth && outlineWidth > 0; ++dy) {
    for (int dx = -outlineWidth; dx <= outlineWidth; ++dx) {
      if (dx * dx + dy * dy <= outlineWidth * outlineWidth + 1 && (dx || dy)) Stamp(c, glyphs, x, baseline, outline, dx, dy);
    }
  }
  Stamp(c, glyphs, x, baseline, ink, 0, 0);
  return width;
}

void DrawTextIn(Canvas& c, const std::string& utf8, const Box& box, int size, const Colour& ink, bool bold,
                const Colour& outline, int outlineWidth) {
  // Places the top about 0.58 size above the box centre so the glyphs look centred: a box 250..306
  // with size 30 gives y 260.6.
  const double y = (box.y0 + box.y1) / 2 - size * 0.58;
  DrawText(c, utf8, (box.x0 + box.x1) / 2, y, size, ink, Align::Centre, outline, outlineWidth, bold);
}

}  // namespace demo_art
