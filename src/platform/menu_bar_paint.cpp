/*
 * Paints the menu strip and the open drop-down into B,G,R,A pixel buffers, drawing text with
 * FreeType from a face that fontconfig matches for Japanese. LoadFont must succeed before any
 * glyph is drawn. Without a face the painter still fills boxes and measures six points per byte.
 * Shift-JIS texts are converted to UTF-8 and split into code points. Each code point is rendered
 * from a glyph cache filled on first use, so measuring and drawing a text use the same advances.
 */
#include "platform/menu_bar_paint.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/sjis.h"

namespace tova::platform {

namespace {

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kBackground{236, 236, 236};
constexpr Colour kHighlight{198, 218, 246};
constexpr Colour kEdge{160, 160, 160};
constexpr Colour kText{0, 0, 0};
constexpr Colour kGreyText{150, 150, 150};
constexpr Colour kDropDownBack{250, 250, 250};

// Code points of a UTF-8 text (the converter only ever gives well-formed UTF-8).
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte alone. For "é" (C3 A9), C3 is below 0xE0, so it takes
    // two bytes: (0x03 << 6) | 0x29 gives 0xE9.
    int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A sequence cut short at the end of the text stops the scan, and its bytes are dropped.
    if (i + length > utf8.size()) break;
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

// A buffer of B,G,R,A pixels to paint into.
struct Canvas {
  uint8_t* bgra;
  int width, height;

  void Fill(const Rect& r, Colour c) {
    // The rectangle is clipped to the canvas, so a box reaching past an edge fills only the
    // visible part, always at full alpha.
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        uint8_t* p = bgra + (static_cast<size_t>(y) * width + x) * 4;
        p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 255;
      }
    }
  }
  // Blends a colour in with coverage 0..255.
  void Blend(int x, int y, Colour c, int coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
    uint8_t* p = bgra + (static_cast<size_t>(y) * width + x) * 4;
    // Each channel moves toward the colour by coverage/255. For black over 236 at coverage 128:
    // (−236·128 + 127)/255 truncates to −117, giving 119. Alpha is left as it was.
    p[0] = static_cast<uint8_t>(p[0] + ((c.b - p[0]) * coverage + 127) / 255);
    p[1] = static_cast<uint8_t>(p[1] + ((c.g - p[1]) * coverage + 127) / 255);
    p[2] = static_cast<uint8_t>(p[2] + ((c.r - p[2]) * coverage + 127) / 255);
  }
};

}  // namespace

struct MenuPainter::Impl {
  struct Glyph {
    int left = 0, top = 0, advance = 0, width = 0, rows = 0;
    std::vector<uint8_t> coverage;
  };

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascent = 0, lineHeight = 0;
  std::unordered_map<char32_t, Glyph> glyphs;

  // The face is freed before the library it was created from.
  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // The file of the best installed face for Japanese menu text.
  static std::string FindFontFile(int& index) {
    std::string path;
    if (!FcInit()) return path;
    // Fontconfig's substitution and matching return the best installed match for this request,
    // which may be a different Japanese face.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
    if (pattern == nullptr) return path;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
      // A collection file can hold several faces; the index selects one and defaults to 0 when the
      // match gives none.
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
  }

  bool Load(int pixelSize) {
    int index = 0;
    std::string path = FindFontFile(index);
    if (path.empty() || FT_Init_FreeType(&library) != 0) return false;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) {
      face = nullptr;
      return false;
    }
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) return false;
    // Size metrics are 26.6 fixed point, so shifting right by 6 gives whole pixels. The descender
    // is negative, so ascender 896 and descender −192 give a line height of 1088 >> 6 = 17.
    ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    lineHeight = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    return true;
  }

  const Glyph& GlyphFor(char32_t cp) {
    auto found = glyphs.find(cp);
    if (found != glyphs.end()) return found->second;
    Glyph glyph;
    // A character the face cannot load is cached as an empty glyph with zero advance, so it
    // measures and draws as nothing and is not loaded again.
    if (face != nullptr && FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
      FT_GlyphSlot slot = face->glyph;
      glyph.left = slot->bitmap_left;
      glyph.top = slot->bitmap_top;
      glyph.advance = static_cast<int>(slot->advance.x >> 6);
      // Only 8-bit grey bitmaps are copied. Other pixel modes keep their advance but draw nothing.
      if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.rows = static_cast<int>(slot->bitmap.rows);
        glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
        for (int y = 0; y < glyph.rows; ++y) {
          // Rows are read by pitch, which drops FreeType's row padding, so coverage is packed as
          // width times rows.
          const uint8_t* row = slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch;
          std::copy(row, row + glyph.width, glyph.coverage.begin() + static_cast<ptrdiff_t>(y) * glyph.width);
        }
      }
    }
    return glyphs.emplace(cp, std::move(glyph)).first->second;
  }

  int MeasureUtf8(const std::string& utf8) {
    if (face == nullptr) return static_cast<int>(utf8.size()) * 6;
    int width = 0;
    for (char32_t cp : CodePoints(utf8)) width += GlyphFor(cp).advance;
    return width;
  }

  // Draws a text with its top-left corner at (x, top), vertically centred in a row of rowHeight.
  void DrawText(Canvas& canvas, const std::string& sjis, int x, int top, int rowHeight, Colour colour) {
    DrawUtf8(canvas, SjisToUtf8(sjis), x, top, rowHeight, colour);
  }

  void DrawUtf8(Canvas& canvas, const std::string& utf8, int x, int top, int rowHeight, Colour colour) {
    if (face == nullptr) return;
    int baseline = top + (rowHeight - lineHeight) / 2 + ascent;
    for (char32_t cp : CodePoints(utf8)) {
      const Glyph& glyph = GlyphFor(cp);
      for (int gy = 0; gy < glyph.rows; ++gy) {
        for (int gx = 0; gx < glyph.width; ++gx) {
          canvas.Blend(x + glyph.left + gx, baseline - glyph.top + gy, colour,
                       glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx]);
        }
      }
      x += glyph.advance;
    }
  }
};

MenuPainter::MenuPainter() : impl_(std::make_unique<Impl>()) {}
MenuPainter::~MenuPainter() = default;

bool MenuPainter::LoadFont(int pixelSize) {
  impl_ = std::make_unique<Impl>();
  if (impl_->Load(pixelSize)) return true;
  // A failed Load can leave a library or face behind, so a fresh Impl is made and HasFont reports
  // no font.
  impl_ = std::make_unique<Impl>();
  return false;
}

bool MenuPainter::HasFont() const { return impl_->face != nullptr; }

int MenuPainter::Measure(const std::string& sjis) {
  // The no-font width of six points per Shift-JIS byte matches MenuBar's own fallback, so both
  // give the same layout.
  if (!HasFont()) return static_cast<int>(sjis.size()) * 6;
  return impl_->MeasureUtf8(SjisToUtf8(sjis));
}

int MenuPainter::MeasureUtf8(const std::string& utf8) { return impl_->MeasureUtf8(utf8); }

// With no font loaded, 14 is the line height used to centre painted text.
int MenuPainter::LineHeight() const { return impl_->face != nullptr ? impl_->lineHeight : 14; }

void MenuPainter::PaintUtf8(const std::string& utf8, uint8_t* bgra, int width, int height, int x, int top) {
  Canvas canvas{bgra, width, height};
  impl_->DrawUtf8(canvas, utf8, x, top, LineHeight(), kText);
}

void MenuPainter::PaintStrip(const MenuBar& menu, const MenuLayout& layout, uint8_t* bgra, int width) {
  Canvas canvas{bgra, width, kMenuStripHeight};
  canvas.Fill(Rect{0, 0, width, kMenuStripHeight}, kBackground);
  canvas.Fill(Rect{0, kMenuStripHeight - 1, width, 1}, kEdge);
  for (const MenuLayout::Slot& slot : layout.entries) {
    const MenuItem& item = menu.items()[slot.item];
    // A disabled entry is never highlighted, even when hovered.
    bool lit = item.enabled && (slot.item == menu.hovered() || slot.item == menu.openEntry());
    if (lit) canvas.Fill(Rect{slot.box.x, 0, slot.box.w, kMenuStripHeight - 1}, kHighlight);
    // The text row is kMenuStripHeight − 1 tall, so text is centred above the one-point bottom
    // edge.
    impl_->DrawText(canvas, item.text, slot.box.x + MenuBar::kPadding, 0, kMenuStripHeight - 1,
                    item.enabled ? kText : kGreyText);
  }
}

void MenuPainter::PaintDropDown(const MenuBar& menu, const MenuLayout& layout, uint8_t* bgra) {
  const Rect& box = layout.dropDownBox;
  // The drop-down is painted into its own buffer the size of the box, so slot boxes given in
  // window points are shifted by the box origin. The inset background fill leaves a one-point
  // frame of the edge colour.
  Canvas canvas{bgra, box.w, box.h};
  canvas.Fill(Rect{0, 0, box.w, box.h}, kEdge);
  canvas.Fill(Rect{1, 1, box.w - 2, box.h - 2}, kDropDownBack);
  for (const MenuLayout::Slot& slot : layout.dropDown) {
    const MenuItem& item = menu.items()[slot.item];
    Rect row{slot.box.x - box.x, slot.box.y - box.y, slot.box.w, slot.box.h};
    if (item.enabled && slot.item == menu.hovered()) canvas.Fill(row, kHighlight);
    // Each row already starts one point inside the box, so text lands 2 × kPadding from the box's
    // outer edge; this matches the 4 × kPadding added to each item's width in Layout.
    impl_->DrawText(canvas, item.text, row.x + 2 * MenuBar::kPadding - 1, row.y, row.h,
                    item.enabled ? kText : kGreyText);
  }
}

}  // namespace tova::platform
