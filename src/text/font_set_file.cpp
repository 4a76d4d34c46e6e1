/*
 * Reads, checks and writes the font set file. FontSetHeaderMatches is the one check applied both
 * to data coming in (ParseFontSet, ReadFontSetFile) and to a set going out (WriteFontSetFile).
 * FillFontSetHeader produces exactly what that check expects. ReadFontSetFile hands its open
 * reader to the set as a mapping when a view is available, and otherwise copies the whole file
 * into the set's image.
 */
#include "text/font_set_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/files.h"

namespace tova {

namespace {

// A face name as the header holds it: up to its first NUL, at most 120 bytes.
std::string_view NameField(std::string_view name) {
  // find gives npos when there is no NUL, so the length is capped at 120. Two names that differ
  // only after byte 120 therefore compare equal.
  name = name.substr(0, std::min(name.find('\0'), kFontSetNameSize));
  return name;
}

bool CellsFitHeader(int cellWidth, int cellHeight) {
  // Each cell dimension is stored in one header byte. The largest font, 72 points, gives 84×92,
  // which fits.
  return cellWidth >= 1 && cellWidth <= 255 && cellHeight >= 1 && cellHeight <= 255;
}

}  // namespace

bool FontSetHeaderMatches(const uint8_t* header, int cellWidth, int cellHeight, const std::string& faceName) {
  // Out-of-range cells are rejected before comparing, since their truncated byte could otherwise
  // match a stored byte.
  if (!CellsFitHeader(cellWidth, cellHeight)) return false;
  if (header[0] != cellWidth || header[1] != cellHeight) return false;
  const std::string_view stored = NameField({reinterpret_cast<const char*>(header + 2), kFontSetNameSize});
  return stored == NameField(faceName);
}

void FillFontSetHeader(FontSet& set) {
  // An image too short to hold a header, such as an empty one, is left untouched.
  if (set.image.size() < kFontSetHeaderSize) return;
  uint8_t* header = set.image.data();
  // Zeroing leaves the name padding and the reserved bytes 122..127 at 0.
  std::memset(header, 0, kFontSetHeaderSize);
  header[0] = static_cast<uint8_t>(set.cellWidth);
  header[1] = static_cast<uint8_t>(set.cellHeight);
  const std::string_view name = NameField(set.faceName);
  std::memcpy(header + 2, name.data(), name.size());
}

std::optional<FontSet> ParseFontSet(const uint8_t* data, size_t size, int cellWidth, int cellHeight,
                                    const std::string& faceName) {
  if (size < kFontSetHeaderSize || !FontSetHeaderMatches(data, cellWidth, cellHeight, faceName)) return std::nullopt;
  // The length is checked after the header, so data that is too short or too long is rejected even
  // when its header matches.
  if (size != FontSetFileSize(cellWidth, cellHeight)) return std::nullopt;
  FontSet set;
  set.cellWidth = cellWidth;
  set.cellHeight = cellHeight;
  set.faceName = faceName;
  set.image.assign(data, data + size);
  return set;
}

std::optional<FontSet> ReadFontSetFile(const std::string& path, int cellWidth, int cellHeight,
                                       const std::string& faceName) {
  std::unique_ptr<platform::FileReader> file = platform::FileReader::Open(path);
  if (!file) return std::nullopt;
  uint8_t header[kFontSetHeaderSize];
  // A file shorter than the header fails this read.
  if (!file->ReadAt(0, header, sizeof header)) return std::nullopt;
  if (!FontSetHeaderMatches(header, cellWidth, cellHeight, faceName)) return std::nullopt;
  const size_t expected = FontSetFileSize(cellWidth, cellHeight);
  // Only the exact length is accepted, so a truncated file or one with extra bytes is rebuilt
  // instead.
  if (file->Size() != expected) return std::nullopt;
  FontSet set;
  set.cellWidth = cellWidth;
  set.cellHeight = cellHeight;
  set.faceName = faceName;
  // Mapped when the system allows it (the file is replaced whole by a rename, never rewritten in
  // place, so the mapping stays valid); read into memory otherwise.
  if (file->View(0, expected) != nullptr) {
    // The reader moves into the set and becomes shared. The fallback below can therefore run only
    // when no view was given.
    set.file = std::move(file);
    return set;
  }
  set.image.resize(expected);
  if (!file->ReadAt(0, set.image.data(), expected)) return std::nullopt;
  // The file may have been replaced between the two reads; the header must still match.
  if (!FontSetHeaderMatches(set.image.data(), cellWidth, cellHeight, faceName)) return std::nullopt;
  return set;
}

bool WriteFontSetFile(const FontSet& set, const std::string& path) {
  if (!CellsFitHeader(set.cellWidth, set.cellHeight)) return false;
  // These checks ensure the header bytes agree with the set's own fields, for example if faceName
  // was changed after the header was filled.
  if (set.Size() != FontSetFileSize(set.cellWidth, set.cellHeight)) return false;
  if (!FontSetHeaderMatches(set.Bytes(), set.cellWidth, set.cellHeight, set.faceName)) return false;
  return platform::WriteFileAtomic(path, set.Bytes(), set.Size());
}

}  // namespace tova
