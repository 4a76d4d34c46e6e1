// Loading a compiled script by name: patch archives first (entries of the script type, the
// highest-numbered patch wins), then the script archives from the last to "tv_scr.tva".
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tova {

struct ArchiveSet;

// The compiled script file as stored, plus its place in the read-mark numbering.
struct ScriptImage {
  // The entry's bytes followed by 256 zero bytes of slack for readers that run a little past
  // the end; the stored length is `length`.
  std::vector<uint8_t> bytes;
  size_t length = 0;
  // Number of the script's first read mark; negative when the script keeps no read marks.
  // A patch entry carries its own. The caller records it when it loads the story slot.
  int32_t readFlagBase = -1;
};

// Looks the (Shift-JIS) name up without regard to letter case. Empty when no archive holds a
// compiled script of that name, or when its entry cannot be read.
std::optional<ScriptImage> LoadScriptImage(const ArchiveSet& set, const std::string& name);

}  // namespace tova
