/*
 * Loads, builds and looks up the message font set. LoadFontSet first tries the game folder's file
 * for the clamped size's cells and the face name. When that fails it falls to BuildFontSet, which
 * renders the whole table with RenderFontSet and writes it only when the exact face was found.
 * After a write it reads the file back, so a new set ends up file-backed just like one loaded on a
 * later start. Record turns a code into a pointer inside whichever backing the set holds, the
 * mapped file or the in-memory image.
 */
#include "text/font_set.h"

#include <algorithm>
#include <memory>

#include "platform/fonts.h"
#include "text/font_set_choice.h"
#include "text/font_set_file.h"

namespace tova {

const uint8_t* FontSet::Record(uint32_t code) const {
  const int index = GlyphRecordIndex(code);
  const uint8_t* bytes = Bytes();
  // A code without a slot gives index -1. A set whose bytes do not match its cells, such as a
  // default-constructed one with Size 0, also gives nullptr rather than a pointer past its end.
  if (index < 0 || bytes == nullptr || Size() != FontSetFileSize(cellWidth, cellHeight)) return nullptr;
  // Example at 16 points: cells are 28×36, so a record is 2016 bytes. Code 0x41 has index 33,
  // giving offset 128 + 33 × 2016 = 66656.
  return bytes + kFontSetHeaderSize + static_cast<size_t>(index) * RecordSize();
}

// Example at 16 points (28×36 cells): 128 + 9264 × 28 × 36 × 2 = 18676352 bytes.
size_t FontSetFileSize(int cellWidth, int cellHeight) {
  return kFontSetHeaderSize +
         static_cast<size_t>(kGlyphRecords) * static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight) * 2;
}

std::string FontSetPath(const std::string& gameFolder) {
  // An empty folder gives the bare name, which is resolved against the current folder.
  if (gameFolder.empty()) return kFontSetFileName;
  if (gameFolder.back() == '/') return gameFolder + kFontSetFileName;
  return gameFolder + "/" + kFontSetFileName;
}

namespace {

int ClampedSize(const FontSpec& spec) { return std::clamp(spec.size, kMinFontSize, kMaxFontSize); }

}  // namespace

FontSet RenderFontSet(const FontSpec& spec, bool* exactFace) {
  const int size = ClampedSize(spec);
  FontSet set;
  set.cellWidth = CellWidthFor(size);
  set.cellHeight = CellHeightFor(size);
  set.faceName = spec.faceName;
  // The image is zeroed first, so the header is written into bytes that already exist. Records
  // that are never rendered stay blank.
  set.image.assign(FontSetFileSize(set.cellWidth, set.cellHeight), 0);
  FillFontSetHeader(set);
  if (exactFace) *exactFace = false;

  std::unique_ptr<platform::FontFace> face = platform::FontFace::Open(spec.faceName, PixelSizeForPoints(size), spec.bold);
  // With no face the blank table is still returned with its header. exactFace stays false, so
  // BuildFontSet never writes it.
  if (!face) return set;
  if (exactFace) *exactFace = face->Location().exactName;

  // One scratch buffer serves every glyph's alpha blur, so it is not reallocated per glyph.
  std::vector<uint8_t> scratch;
  uint8_t* records = set.image.data() + kFontSetHeaderSize;
  const size_t recordSize = set.RecordSize();
  ForEachRenderedCode([&](uint32_t code) {
    uint8_t* record = records + static_cast<size_t>(GlyphRecordIndex(code)) * recordSize;
    RasterizeGlyphRecord(*face, code, spec.rasterizer, 0, record, set.cellWidth, set.cellHeight, scratch);
  });
  return set;
}

FontSet BuildFontSet(const FontSpec& spec, const std::string& gameFolder) {
  bool exactFace = false;
  FontSet set = RenderFontSet(spec, &exactFace);
  // A failed write only costs the next start a rebuild.
  if (!exactFace || !WriteFontSetFile(set, FontSetPath(gameFolder))) return set;
  // Written: the file's mapping takes the rendered table's place, as on every later start.
  std::optional<FontSet> stored = ReadFontSetFile(FontSetPath(gameFolder), set.cellWidth, set.cellHeight, set.faceName);
  // If the read-back fails, the rendered table is still returned, backed by its image.
  return stored ? std::move(*stored) : std::move(set);
}

FontSet LoadFontSet(const FontSpec& spec, const std::string& gameFolder) {
  // The same clamp and cell formulas as RenderFontSet are used here. Otherwise a file written for
  // a clamped size could never match on the next start.
  const int size = ClampedSize(spec);
  std::optional<FontSet> stored =
      ReadFontSetFile(FontSetPath(gameFolder), CellWidthFor(size), CellHeightFor(size), spec.faceName);
  if (stored) return std::move(*stored);
  return BuildFontSet(spec, gameFolder);
}

}  // namespace tova
