// What exploration needs to know about a game's scripts before it starts: where each script's
// positions lie in the shared mark bitmap, its labels, and its message lines (for coverage).
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tova::tool::explore {

struct ScriptEntry {
  std::string name;  // upper-cased Shift-JIS
  size_t markBase = 0;
  size_t codeSize = 0;
  int32_t readFlagBase = -1;
  std::vector<std::string> labelNames;
  std::vector<uint16_t> labelOffsets;
  std::vector<std::pair<int, uint32_t>> messages;  // 0-based line, code offset of each message
};

struct GameIndex {
  std::vector<ScriptEntry> scripts;
  std::unordered_map<std::string, size_t> byName;
  size_t markBits = 0;
  size_t messageLines = 0;  // distinct message lines that keep read marks
};

// Reads the scripts of the game folder (the current folder when "").
GameIndex IndexGame(const std::string& gameDir);

}  // namespace tova::tool::explore
