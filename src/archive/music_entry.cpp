/*
 * Builds the zero-padded entry name for a music number, looks it up in the set's music archive,
 * and returns that entry's archive path, index, offset and length.
 */
#include "archive/music_entry.h"

#include "archive/archive_set.h"

namespace tova {

std::string MusicEntryName(int number) {
  std::string digits = std::to_string(number);
  // Only 0 to 9 gain a zero: 3 gives "M03", 100 stays "M100", and negatives keep their sign
  // unpadded.
  if (number >= 0 && number < 10) digits = "0" + digits;
  return "M" + digits;
}

std::optional<MusicEntry> FindMusicEntry(const ArchiveSet& set, int number) {
  const auto& music = set.music;
  if (!music) return std::nullopt;
  int index = FindEntry(*music, MusicEntryName(number));
  if (index < 0) return std::nullopt;
  return MusicEntry{music->path, index, music->offsets[index], music->lengths[index]};
}

}  // namespace tova
