/*
 * Resolves picture names to archive entries and decodes them. FindPicture walks the JPEG archive,
 * then picture-typed entries of the patch archives, then the picture archives, each from the
 * highest index down, and returns the first hit. LoadPicture decodes that hit as JPEG or as a
 * packed picture. PictureExists runs the same search without decoding, except that names beginning
 * with '#' are passed to the set's definition callback.
 */
#include "archive/load_picture.h"

#include "archive/archive_name.h"
#include "archive/archive_set.h"
#include "archive/packed_picture.h"
#include "platform/jpeg.h"

namespace tova {

namespace {

// Where a picture of that (upper-cased) name is stored, in the order of precedence.
struct PictureSource {
  const FileTable* table = nullptr;
  int index = -1;
  bool jpeg = false;
};

PictureSource FindPicture(const ArchiveSet& set, const std::string& upper) {
  if (set.jpeg) {
    int index = FindEntry(*set.jpeg, upper);
    // A JPEG hit always wins, so patch archives cannot override a picture stored in the JPEG
    // archive.
    if (index >= 0) return {&*set.jpeg, index, true};
  }
  for (int i = kPatchArchives - 1; i >= 0; --i) {
    if (!set.patches[i]) continue;
    // Patch archives are searched only among picture-typed entries, so a script of the same name
    // in a patch is ignored.
    int index = FindEntry(*set.patches[i], upper, kEntryPicture);
    if (index >= 0) return {&*set.patches[i], index, false};
  }
  for (int i = kPictureArchives - 1; i >= 0; --i) {
    if (!set.pictures[i]) continue;
    int index = FindEntry(*set.pictures[i], upper);
    if (index >= 0) return {&*set.pictures[i], index, false};
  }
  return {};
}

}  // namespace

std::optional<PictureBuffer> DecodeJpegEntry(const FileTable& table, int index) {
  auto entry = ReadEntry(table, index);
  if (!entry) return std::nullopt;
  // The decoder gets the stored length, not the buffer size, so the zero slack is not part of the
  // data.
  auto jpeg = platform::DecodeJpeg(entry->bytes.data(), entry->length);
  if (!jpeg) return std::nullopt;
  PictureBuffer picture;
  picture.width = jpeg->width;
  picture.height = jpeg->height;
  picture.hasAlpha = false;
  picture.bgra = std::move(jpeg->bgra);
  return picture;
}

std::optional<PictureBuffer> DecodePackedEntry(const FileTable& table, int index) {
  auto entry = ReadEntry(table, index);
  if (!entry) return std::nullopt;
  return DecodePackedPicture(entry->bytes.data(), entry->length);
}

std::optional<PictureBuffer> LoadPicture(const ArchiveSet& set, const std::string& name) {
  PictureSource source = FindPicture(set, UpperName(name));
  if (source.table == nullptr) return std::nullopt;
  return source.jpeg ? DecodeJpegEntry(*source.table, source.index) : DecodePackedEntry(*source.table, source.index);
}

bool PictureExists(const ArchiveSet& set, const std::string& name) {
  if (name.empty()) return false;
  std::string upper = UpperName(name);
  // '#' names never reach the archive search; without a callback they do not exist.
  if (upper[0] == '#') return set.isDefinitionName != nullptr && set.isDefinitionName(set.definitionContext, upper);
  return FindPicture(set, upper).table != nullptr;
}

}  // namespace tova
