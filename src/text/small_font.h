// The small font of the system screens: 16 × 16-pixel cells of coverage bytes for the whole
// Shift-JIS repertoire, rendered once at start-up, then copied into images with no font calls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

#include "text/font_set_view.h"
#include "text/font_set_index.h"

namespace tova {

constexpr int kSmallCell = 16;
constexpr int kSmallCellBytes = kSmallCell * kSmallCell;

struct SmallFont {
  // 9264 cells (GlyphRecordIndex numbering), each 16 rows of 16 coverage bytes (0 empty, 255 full).
  // Rendered here into `cells`, or read from the cache file, which then stays mapped (`file`).
  std::vector<uint8_t> cells;
  std::shared_ptr<const platform::FileReader> file;

  const uint8_t* Cells() const;
  bool Ready() const { return Cells() != nullptr; }
};

// The cache file "_SMALLFONT.TVA": the 128-byte header of the font set file (cells 16 × 16, the
// face name), then the 9264 cells. Accepted only with that header and exactly that length.
constexpr const char* kSmallFontFileName = "_SMALLFONT.TVA";
size_t SmallFontFileSize();
bool SmallFontFileValid(const uint8_t* data, size_t size);

// Cell index of a code: the glyph record numbering (192 single-byte cells, then 189 per lead byte).
inline int SmallFontCellIndex(uint32_t code) { return GlyphRecordIndex(code); }

// Renders every printable single-byte and double-byte character in "ＭＳ ゴシック" at 12 points
// (16 pixels) as plain text at the top-left of its cell. Without the face the table is blank.
SmallFont BuildSmallFont();

// The small font from the cache file in a folder, mapped; when the file is missing or not valid,
// rendered and (when the face was found) written there for the next start. A valid file in
// shippedFolder (the game folder; empty for none) is read first and never written.
SmallFont LoadSmallFont(const std::string& folder, const std::string& shippedFolder = {});

// Draws a Shift-JIS text with its top-left at (x, y), one half-width column every 8 pixels
// (double-byte characters take two). Only characters that begin within the first
// width / 8 - 2 bytes of the text are drawn. Pixels outside the image are left alone.
void DrawSmallText(const SmallFont& font, const std::string& text, int x, int y, const BgraView& image,
                   uint32_t colour, int width);

// Draws one character (a byte code, or lead × 256 + trail): every cell pixel with coverage f > 0
// becomes colour AND (f × 0x01010101); pixels with coverage 0 and pixels outside the image are
// left alone. Codes below 0x20, single bytes above 0xDF and invalid double-byte codes draw nothing.
void DrawSmallGlyph(const SmallFont& font, uint32_t code, int x, int y, const BgraView& image, uint32_t colour);

}  // namespace tova
