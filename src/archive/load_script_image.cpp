/*
 * Loads a script entry by name, searching the patch archives' script-typed entries from the
 * highest index down and then the script archives likewise. The first match is read into memory
 * together with its table's read-flag base.
 */
#include "archive/load_script_image.h"

#include "archive/archive_name.h"
#include "archive/archive_set.h"

namespace tova {

std::optional<ScriptImage> LoadScriptImage(const ArchiveSet& set, const std::string& name) {
  std::string upper = UpperName(name);
  const FileTable* table = nullptr;
  int index = -1;
  // The loop stops as soon as index is non-negative, so table is left pointing at the archive
  // where the name was found.
  for (int i = kPatchArchives - 1; i >= 0 && index < 0; --i) {
    if (!set.patches[i]) continue;
    index = FindEntry(*set.patches[i], upper, kEntryScript);
    table = &*set.patches[i];
  }
  for (int i = kScriptArchives - 1; i >= 0 && index < 0; --i) {
    if (!set.scripts[i]) continue;
    index = FindEntry(*set.scripts[i], upper);
    table = &*set.scripts[i];
  }
  if (index < 0) return std::nullopt;

  auto entry = ReadEntry(*table, index);
  if (!entry) return std::nullopt;
  ScriptImage image;
  image.bytes = std::move(entry->bytes);
  image.length = entry->length;
  // Both patch and script archives carry read-flag bases, so this column is present wherever the
  // entry came from.
  image.readFlagBase = table->readFlagBases[index];
  return image;
}

}  // namespace tova
