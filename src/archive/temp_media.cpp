/*
 * Copies movie, Ogg music and patched voice entries out of the archive set into the temporary
 * folder, and records the resulting paths on the set as mediaPath and voicePath so that
 * RemoveTempMedia can delete them later. Each successful extraction replaces the path that was
 * remembered before it.
 */
#include "archive/temp_media.h"

#include "archive/archive_name.h"
#include "archive/archive_set.h"
#include "platform/files.h"
#include "platform/temp_folder.h"

namespace tova {

namespace {

// Copies the entry to NAME + extension in the temporary folder; the path, or empty on failure.
std::string CopyToTemp(const ArchiveSet& set, const FileTable& table, int index, const std::string& name,
                       const char* extension) {
  // Without a temporary folder nothing is copied, and the caller gets the empty path that means
  // failure.
  if (set.tempFolder.empty()) return {};
  std::string path = set.tempFolder + "/" + platform::SafeFileName(name) + extension;
  if (!CopyEntryToFile(table, index, path, kExtractChunkBytes)) return {};
  return path;
}

}  // namespace

std::string ExtractMovie(ArchiveSet& set, const std::string& name, int kind) {
  std::string upper = UpperName(name);
  // Only the first ".MPG" is cut, wherever it appears: "OP.MPG" gives "OP".
  size_t suffix = upper.find(".MPG");
  if (suffix != std::string::npos) upper.erase(suffix, 4);

  const auto& archive = kind == kMediaMovie ? set.movies : set.oggMusic;
  if (!archive) return {};
  int index = FindEntry(*archive, upper);
  if (index < 0) return {};
  std::string path = CopyToTemp(set, *archive, index, upper, kind == kMediaMovie ? ".mpg" : ".ogg");
  if (!path.empty()) set.mediaPath = path;
  return path;
}

std::string ExtractPatchSound(ArchiveSet& set, const std::string& name) {
  std::string upper = UpperName(name);
  // The search runs from the highest patch index down, so a higher-numbered patch archive wins
  // over a lower one that holds the same voice name.
  for (int i = kPatchArchives - 1; i >= 0; --i) {
    if (!set.patches[i]) continue;
    int index = FindEntry(*set.patches[i], upper, kEntryVoice);
    if (index < 0) continue;
    std::string path = CopyToTemp(set, *set.patches[i], index, upper, ".ogg");
    if (!path.empty()) set.voicePath = path;
    // The first archive that holds the entry ends the search even when its copy fails; lower
    // patches are not tried.
    return path;
  }
  return {};
}

void RemoveTempMedia(ArchiveSet& set) {
  // The loop walks pointers so that each remembered string can be cleared in place.
  for (std::string* path : {&set.mediaPath, &set.voicePath}) {
    if (path->empty()) continue;
    if (platform::RemoveFile(*path) || !platform::FileExists(*path)) path->clear();
  }
}

}  // namespace tova
