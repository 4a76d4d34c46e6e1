// The save folder's files and every change made to them. Each change is a whole-file write to a
// temporary name that is flushed and renamed into place, or a sequence of renames; nothing is
// deleted before its replacement is whole, so a crash at any step leaves each save findable.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "screens/save_format.h"

namespace tova {

constexpr int kMaxSlot = 200;
// A quick-save or automatic-save page keeps the ten newest saves, or as many as the page has
// slots when it has fewer: a roll never reaches the slots of the next page.
constexpr int kRollingSlots = 10;
int RollingSlots(int slotsPerPage);

// "save%02d.sav" in the folder; slot 0 is the global file.
std::string SlotPath(const std::string& folder, int slot);
// The second copy of the last good global file, and where a damaged one is put aside.
std::string GlobalBackupPath(const std::string& folder);
std::string GlobalDamagedPath(const std::string& folder);

bool SlotExists(const std::string& folder, int slot);
std::optional<SaveBytes> ReadSlotFile(const std::string& folder, int slot);
// At most maxBytes from the start of a slot file (the label, the save screen's listing).
std::optional<SaveBytes> ReadSlotHead(const std::string& folder, int slot, size_t maxBytes);

// Writes a slot or the global file whole (flushed, renamed into place). False: the old file is
// untouched and nothing else is left in the folder.
bool WriteSlotFile(const std::string& folder, int slot, const SaveBytes& bytes);

// Copies a slot's file onto another slot (replacing it whole). Copying onto itself does nothing.
bool CopySlot(const std::string& folder, int from, int to);
// Moves a slot's file to another slot; onto an occupied slot the two files swap names through a
// temporary name "saveswap_FROM_TO.tmp" that the folder shows only while a swap runs.
bool MoveSlot(const std::string& folder, int from, int to);
// Deletes a slot's file.
bool DeleteSlot(const std::string& folder, int slot);

// A rolling save on the slots first .. first + count - 1: the new file is written whole under
// "saveroll_FIRST.tmp", the oldest steps aside to "saveold_FIRST.tmp" when all count slots
// exist, the slots move up by one, the new file takes slot first, and only then the oldest is
// removed. False when any step failed: the steps done are undone, every old save is where it was.
bool RollAndWrite(const std::string& folder, int first, int count, const SaveBytes& bytes);

// Finishes or reports what a crash left in the save folder: a swap or a rolling save cut
// short is completed when its target slots allow, otherwise its file is kept and reported;
// temporary files of unfinished writes (the old files are whole) are removed. Returns one line
// per file it could not put in place. rollingSlots is the length of a rolling page (RollingSlots).
std::vector<std::string> RecoverSaveFolder(const std::string& folder, int rollingSlots);

}  // namespace tova
