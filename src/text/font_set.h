// The message font set: every glyph of the Shift-JIS repertoire pre-rendered once into a table
// of cell records, kept in the game folder as "_FONTSET.TVA" so later starts only read it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

#include "text/font_set_index.h"
#include "text/font_set_raster.h"

namespace tova {

inline constexpr const char* kFontSetFileName = "_FONTSET.TVA";
constexpr size_t kFontSetHeaderSize = 128;  // cell width, cell height, face name, reserved
constexpr size_t kFontSetNameSize = 120;

// What a font set is made from. Start-up takes face and size from ChooseMessageFont, bold from
// the bold option (G52) and the rasterizer from "FONT_PRIMITIVE".
struct FontSpec {
  std::string faceName;  // Shift-JIS
  int size = 0;          // points; kept within kMinFontSize..kMaxFontSize
  bool bold = false;
  GlyphRasterizer rasterizer = GlyphRasterizer::Outline;
};

struct FontSet {
  int cellWidth = 0;
  int cellHeight = 0;
  std::string faceName;
  // The table as the file holds it: the 128-byte header, then the 9264 records in index order,
  // each an intensity plane and an alpha plane of cellWidth × cellHeight bytes. Kept in one
  // piece so writing and reading the file need no copy. A table just rendered lives in `image`;
  // one read from its file stays in the file, mapped read-only (`file`): only the glyphs drawn
  // are ever read in, and those pages are the system's file cache, shared, not the game's heap.
  std::vector<uint8_t> image;
  std::shared_ptr<const platform::FileReader> file;

  const uint8_t* Bytes() const { return file ? file->View(0, file->Size()) : image.data(); }
  size_t Size() const { return file ? file->Size() : image.size(); }
  bool Ready() const { return Size() != 0; }
  size_t PlaneSize() const { return static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight); }
  size_t RecordSize() const { return PlaneSize() * 2; }
  // The record of a code (intensity plane, then alpha plane); nullptr when the code has no glyph.
  const uint8_t* Record(uint32_t code) const;
};

// Size of a font set file with these cells.
size_t FontSetFileSize(int cellWidth, int cellHeight);

// Renders the whole table for a spec (no file). Glyphs the face cannot draw stay blank; with no
// face at all the table is blank. exactFace (when given) tells whether the named face itself was
// found rather than a fallback.
FontSet RenderFontSet(const FontSpec& spec, bool* exactFace = nullptr);

// Renders the table and writes it to the font set file of the game folder ("" = the current
// folder). The file is written only when the named face was found, so a missing font is not
// remembered as blank or stand-in glyphs.
FontSet BuildFontSet(const FontSpec& spec, const std::string& gameFolder);

// Reads the font set file when it was made for the same cell size and face name; otherwise
// builds the table anew (BuildFontSet).
FontSet LoadFontSet(const FontSpec& spec, const std::string& gameFolder);

// Path of the font set file in a game folder.
std::string FontSetPath(const std::string& gameFolder);

}  // namespace tova
