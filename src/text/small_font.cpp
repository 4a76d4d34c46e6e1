/*
 * Provides the system screens' small font as one 16 × 16 coverage cell per glyph record. The cells
 * come from a shipped cache file, then a stored one, and only then are rendered from the Gothic
 * face and written to the stored path. A file that can be mapped keeps its cells inside the
 * reader; otherwise they are copied into `cells`. Cells() hides which of the two holds them.
 * DrawSmallText walks Shift-JIS bytes and places cells on 8-pixel half-width columns.
 */
#include "text/small_font.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/fonts.h"
#include "text/font_set.h"
#include "text/font_set_choice.h"
#include "text/font_set_file.h"
#include "text/font_set_raster.h"

namespace tova {

namespace {

constexpr size_t kSmallFontCellsSize = static_cast<size_t>(kGlyphRecords) * kSmallCellBytes;

// Renders the cells; `found` tells whether the face was there.
SmallFont RenderSmallFont(bool& found) {
  SmallFont font;
  font.cells.assign(kSmallFontCellsSize, 0);
  std::unique_ptr<platform::FontFace> face = platform::FontFace::Open(kFaceGothic, PixelSizeForPoints(12), false);
  // The face is reported separately so the caller can avoid writing a cache file made of blank
  // cells.
  found = face != nullptr;
  if (!face) return font;
  ForEachRenderedCode([&](uint32_t code) {
    platform::GlyphImage glyph;
    if (!face->RenderPlain(code, glyph)) return;
    uint8_t* cell = font.cells.data() + static_cast<size_t>(GlyphRecordIndex(code)) * kSmallCellBytes;
    PlacePlainGlyph(glyph, face->Ascent(), cell, kSmallCell, kSmallCell);
  });
  return font;
}

std::string SmallFontPath(const std::string& folder) {
  if (folder.empty()) return kSmallFontFileName;
  // A slash is added only when missing: "fonts" and "fonts/" both give "fonts/_SMALLFONT.TVA".
  return folder + (folder.back() == '/' ? "" : "/") + kSmallFontFileName;
}

std::optional<SmallFont> ReadSmallFontFile(const std::string& path) {
  std::unique_ptr<platform::FileReader> file = platform::FileReader::Open(path);
  // The length is checked first, so a file that is too short or too long is rejected before
  // anything is read.
  if (!file || file->Size() != SmallFontFileSize()) return std::nullopt;
  SmallFont font;
  // When the whole file can be mapped, the font keeps the reader and its cells are read through
  // the view. Otherwise the bytes are read and the cells after the header are copied out.
  if (const uint8_t* view = file->View(0, SmallFontFileSize())) {
    if (!SmallFontFileValid(view, SmallFontFileSize())) return std::nullopt;
    font.file = std::move(file);
    return font;
  }
  std::vector<uint8_t> bytes(SmallFontFileSize());
  if (!file->ReadAt(0, bytes.data(), bytes.size()) || !SmallFontFileValid(bytes.data(), bytes.size())) {
    return std::nullopt;
  }
  font.cells.assign(bytes.begin() + kFontSetHeaderSize, bytes.end());
  return font;
}

bool WriteSmallFontFile(const SmallFont& font, const std::string& path) {
  FontSet header;  // the font set file's header, filled for the small font's cells and face
  header.cellWidth = kSmallCell;
  header.cellHeight = kSmallCell;
  header.faceName = kFaceGothic;
  header.image.assign(kFontSetHeaderSize, 0);
  FillFontSetHeader(header);
  std::vector<uint8_t> bytes = std::move(header.image);
  bytes.insert(bytes.end(), font.Cells(), font.Cells() + kSmallFontCellsSize);
  return platform::WriteFileAtomic(path, bytes);
}

}  // namespace

const uint8_t* SmallFont::Cells() const {
  // Built cells count only at their full length, so a default-made font is not Ready.
  if (file) return file->View(kFontSetHeaderSize, kSmallFontCellsSize);
  return cells.size() == kSmallFontCellsSize ? cells.data() : nullptr;
}

size_t SmallFontFileSize() { return kFontSetHeaderSize + kSmallFontCellsSize; }

bool SmallFontFileValid(const uint8_t* data, size_t size) {
  return size == SmallFontFileSize() && FontSetHeaderMatches(data, kSmallCell, kSmallCell, kFaceGothic);
}

SmallFont BuildSmallFont() {
  bool found = false;
  return RenderSmallFont(found);
}

SmallFont LoadSmallFont(const std::string& folder, const std::string& shippedFolder) {
  if (!shippedFolder.empty()) {
    if (std::optional<SmallFont> shipped = ReadSmallFontFile(SmallFontPath(shippedFolder))) return std::move(*shipped);
  }
  const std::string path = SmallFontPath(folder);
  if (std::optional<SmallFont> stored = ReadSmallFontFile(path)) return std::move(*stored);
  bool found = false;
  SmallFont font = RenderSmallFont(found);
  // A missing face is not remembered: the next start tries again.
  if (found && WriteSmallFontFile(font, path)) {
    // The file just written is read back so the font uses its mapped cells. If that fails, the
    // rendered cells are kept.
    if (std::optional<SmallFont> stored = ReadSmallFontFile(path)) return std::move(*stored);
  }
  return font;
}

void DrawSmallGlyph(const SmallFont& font, uint32_t code, int x, int y, const BgraView& image, uint32_t colour) {
  const int index = SmallFontCellIndex(code);
  const uint8_t* cells = font.Cells();
  if (index < 0 || cells == nullptr) return;
  const uint8_t* cell = cells + static_cast<size_t>(index) * kSmallCellBytes;
  // These clipping bounds keep only the cell rows and columns that land inside the image. Example:
  // x = −4 skips columns 0..3, and x = width − 10 draws only columns 0..9.
  const int x0 = std::max(0, -x), x1 = std::min(kSmallCell, image.width - x);
  const int y0 = std::max(0, -y), y1 = std::min(kSmallCell, image.height - y);
  for (int row = y0; row < y1; ++row) {
    const uint8_t* coverage = cell + row * kSmallCell;
    uint8_t* out = image.Row(y + row);
    for (int col = x0; col < x1; ++col) {
      const uint8_t f = coverage[col];
      if (f == 0) continue;
      // The coverage byte is repeated in all four channels and ANDed with the colour. For example,
      // coverage 0x80 on colour 0xFFFFFFFF stores 0x80808080, and coverage 255 stores the colour
      // itself.
      StoreBgraPixel(out + static_cast<size_t>(x + col) * 4, colour & (f * 0x01010101u));
    }
  }
}

void DrawSmallText(const SmallFont& font, const std::string& text, int x, int y, const BgraView& image,
                   uint32_t colour, int width) {
  // The limit counts bytes, not columns. Width 160 gives 18, so only characters starting at byte
  // 0..17 are drawn.
  const long room = static_cast<long>(width / 8) - 2;
  size_t position = 0;
  int column = 0;
  while (position < text.size() && static_cast<long>(position) < room) {
    const uint8_t first = static_cast<uint8_t>(text[position]);
    uint32_t code = first;
    size_t length = 1;
    if (IsGlyphLeadByte(first)) {
      if (position + 1 >= text.size()) break;  // a lead byte without its trail byte ends the text
      code = static_cast<uint32_t>(first) << 8 | static_cast<uint8_t>(text[position + 1]);
      length = 2;
    }
    DrawSmallGlyph(font, code, x + 8 * column, y, image, colour);
    // A single byte takes one column, and a two-byte code above 0x813F takes two. For example,
    // 0x8140 at x moves the next character to x + 16.
    column += code > 0x813F ? 2 : 1;
    position += length;
  }
}

}  // namespace tova
