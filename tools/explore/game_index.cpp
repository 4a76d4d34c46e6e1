/*
 * Builds the exploration's script index by loading the game's archives and their scripts, then
 * walking every script once in the order game.scripts yields them. Each script is given its own
 * range of mark bits, its labels, the code offsets of its text records, and the read-flag base
 * found by ReadFlagBase. The running totals markBits and messageLines grow as each entry is added.
 */
#include "tools/explore/game_index.h"

#include <set>

#include "script/opcodes.h"
#include "tools/check/game_data.h"
#include "tools/check/records.h"

namespace tova::tool::explore {

namespace {

// The patch archives are searched from the highest index down, then the script archives the same
// way, so the first table that holds the name decides the base. Patch tables are searched with
// kEntryScript. -1 means no table has the name.
int32_t ReadFlagBase(const check::GameData& game, const std::string& name) {
  for (int i = kPatchArchives - 1; i >= 0; --i) {
    const std::optional<FileTable>& table = game.archives.patches[static_cast<size_t>(i)];
    int index = table ? FindEntry(*table, name, kEntryScript) : -1;
    if (index >= 0) return table->readFlagBases[static_cast<size_t>(index)];
  }
  for (int i = kScriptArchives - 1; i >= 0; --i) {
    const std::optional<FileTable>& table = game.archives.scripts[static_cast<size_t>(i)];
    int index = table ? FindEntry(*table, name) : -1;
    if (index >= 0) return table->readFlagBases[static_cast<size_t>(index)];
  }
  return -1;
}

}  // namespace

GameIndex IndexGame(const std::string& gameDir) {
  check::GameData game = check::LoadArchives(gameDir);
  check::LoadArchiveScripts(game);
  GameIndex index;
  for (const auto& [name, script] : game.scripts) {
    ScriptEntry entry;
    entry.name = name;
    entry.markBase = index.markBits;
    entry.codeSize = script.script.code.size();
    entry.readFlagBase = ReadFlagBase(game, name);
    entry.labelNames = script.script.labelNames;
    entry.labelOffsets = script.script.labelOffsets;
    std::set<int> lines;
    for (const check::Record& record : check::ReadRecords(script.script)) {
      if (record.opcode != kOpText) continue;
      // Record lines are 1-based here, and the entry stores them 0-based.
      entry.messages.push_back({record.line - 1, static_cast<uint32_t>(record.offset)});
      lines.insert(record.line);
    }
    // A line holding several text records counts once because it goes through the set. Scripts
    // without a read-flag base add nothing to messageLines.
    if (entry.readFlagBase >= 0) index.messageLines += lines.size();
    // Each script takes codeSize + 1 bits, so sizes 100 and 50 give bases 0 and 101 and leave
    // markBits at 152.
    index.markBits += entry.codeSize + 1;
    index.byName[name] = index.scripts.size();
    index.scripts.push_back(std::move(entry));
  }
  return index;
}

}  // namespace tova::tool::explore
