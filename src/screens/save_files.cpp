#include "screens/save_files.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"

namespace tova {

namespace {

std::string SwapName(int from, int to) {
  char name[48];
  std::snprintf(name, sizeof name, "saveswap_%02d_%02d.tmp", from, to);
  return name;
}

std::string RollName(int first) {
  char name[48];
  std::snprintf(name, sizeof name, "saveroll_%02d.tmp", first);
  return name;
}

std::string OldName(int first) {
  char name[48];
  std::snprintf(name, sizeof name, "saveold_%02d.tmp", first);
  return name;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxSlot; }

// The swap of two occupied slots: A to the temporary name, B to A, the temporary name to B.
bool SwapSlots(const std::string& folder, int a, int b) {
  const std::string temp = folder + "/" + SwapName(a, b);
  if (!platform::RenameNoReplace(SlotPath(folder, a), temp)) return false;
  if (!platform::RenameNoReplace(SlotPath(folder, b), SlotPath(folder, a))) {
    platform::RenameNoReplace(temp, SlotPath(folder, a));  // undo; on failure recovery does it
    return false;
  }
  return platform::RenameNoReplace(temp, SlotPath(folder, b));
}

// Puts a left-over file into the first free slot of the folder; false when none is free.
bool KeepInFreeSlot(const std::string& folder, const std::string& path) {
  for (int slot = 1; slot <= kMaxSlot; ++slot) {
    if (!platform::FileExists(SlotPath(folder, slot)) && platform::RenameNoReplace(path, SlotPath(folder, slot))) {
      return true;
    }
  }
  return false;
}

// The slot numbers of a swap's or a rolling save's temporary name.
bool IsSwapName(const std::string& name, int& a, int& b) {
  return std::sscanf(name.c_str(), "saveswap_%d_%d", &a, &b) == 2 && name == SwapName(a, b);
}
bool IsRollName(const std::string& name, int& first) {
  return std::sscanf(name.c_str(), "saveroll_%d", &first) == 1 && name == RollName(first);
}
bool IsOldName(const std::string& name, int& first) {
  return std::sscanf(name.c_str(), "saveold_%d", &first) == 1 && name == OldName(first);
}
// An atomic write cut short leaves its temporary file: the target's name, ".tmp" and the
// writer's tail "PID-COUNT-ATTEMPT" (digits and dashes).
bool IsUnfinishedWrite(const std::string& name) {
  const size_t tmp = name.rfind(".tmp");
  if (name.rfind("save", 0) != 0 || tmp == std::string::npos || tmp + 4 == name.size()) return false;
  const std::string tail = name.substr(tmp + 4);
  return std::count(tail.begin(), tail.end(), '-') == 2 &&
         tail.find_first_not_of("0123456789-") == std::string::npos;
}

// A swap of A and B cut short: the temporary name holds A's old file, bound for B.
void RecoverSwap(const std::string& folder, int a, int b, std::vector<std::string>& report) {
  const std::string temp = folder + "/" + SwapName(a, b);
  if (ValidSlot(a) && ValidSlot(b)) {
    const bool hasA = platform::FileExists(SlotPath(folder, a));
    const bool hasB = platform::FileExists(SlotPath(folder, b));
    if (!hasA && hasB) platform::RenameNoReplace(SlotPath(folder, b), SlotPath(folder, a));
    if (!platform::FileExists(SlotPath(folder, b)) && platform::RenameNoReplace(temp, SlotPath(folder, b))) return;
  }
  if (KeepInFreeSlot(folder, temp)) {
    report.push_back(SwapName(a, b) + ": an interrupted move was kept in a free slot");
  } else {
    report.push_back(SwapName(a, b) + ": an interrupted move is kept under this name (no free slot)");
  }
}

// A rolling save cut short: the new file is whole (it was flushed before the renames began).
void RecoverRoll(const std::string& folder, int first, std::vector<std::string>& report) {
  const std::string temp = folder + "/" + RollName(first);
  if (ValidSlot(first) && platform::RenameNoReplace(temp, SlotPath(folder, first))) return;
  if (KeepInFreeSlot(folder, temp)) {
    report.push_back(RollName(first) + ": an interrupted quick or automatic save was kept in a free slot");
  } else {
    report.push_back(RollName(first) + ": an interrupted quick or automatic save is kept under this name");
  }
}

// The oldest save of a full rolling page, set aside by a rolling save that was cut short: back to
// the page's last slot when that is free, else kept in a free slot (never deleted here).
void RecoverOldest(const std::string& folder, int first, int count, std::vector<std::string>& report) {
  const std::string aside = folder + "/" + OldName(first);
  const int last = first + count - 1;
  if (ValidSlot(last) && platform::RenameNoReplace(aside, SlotPath(folder, last))) return;
  if (KeepInFreeSlot(folder, aside)) {
    report.push_back(OldName(first) + ": the oldest save of a rolling page was kept in a free slot");
  } else {
    report.push_back(OldName(first) + ": the oldest save of a rolling page is kept under this name");
  }
}

}  // namespace

std::string SlotPath(const std::string& folder, int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "save%02d.sav", slot);
  return folder + "/" + name;
}

std::string GlobalBackupPath(const std::string& folder) { return SlotPath(folder, 0) + ".bak"; }
std::string GlobalDamagedPath(const std::string& folder) { return SlotPath(folder, 0) + ".damaged"; }

bool SlotExists(const std::string& folder, int slot) { return platform::FileExists(SlotPath(folder, slot)); }

std::optional<SaveBytes> ReadSlotFile(const std::string& folder, int slot) {
  return platform::ReadWholeFile(SlotPath(folder, slot));
}

std::optional<SaveBytes> ReadSlotHead(const std::string& folder, int slot, size_t maxBytes) {
  return platform::ReadFileHead(SlotPath(folder, slot), maxBytes);
}

bool WriteSlotFile(const std::string& folder, int slot, const SaveBytes& bytes) {
  return platform::WritePrivateFileAtomic(SlotPath(folder, slot), bytes);
}

bool CopySlot(const std::string& folder, int from, int to) {
  if (from == to) return true;
  std::optional<SaveBytes> bytes = ReadSlotFile(folder, from);
  return bytes && WriteSlotFile(folder, to, *bytes);
}

bool MoveSlot(const std::string& folder, int from, int to) {
  if (from == to) return true;
  if (!SlotExists(folder, from)) return false;
  if (SlotExists(folder, to)) return SwapSlots(folder, from, to);
  return platform::RenameNoReplace(SlotPath(folder, from), SlotPath(folder, to));
}

bool DeleteSlot(const std::string& folder, int slot) { return platform::RemoveFile(SlotPath(folder, slot)); }

int RollingSlots(int slotsPerPage) { return std::clamp(slotsPerPage, 1, kRollingSlots); }

bool RollAndWrite(const std::string& folder, int first, int count, const SaveBytes& bytes) {
  const std::string temp = folder + "/" + RollName(first);
  if (count < 1 || !platform::WritePrivateFileAtomic(temp, bytes)) return false;
  const int last = first + count - 1;
  int gap = last;
  for (int slot = first; slot <= last; ++slot) {
    if (!SlotExists(folder, slot)) {
      gap = slot;
      break;
    }
  }
  // A full page: the oldest steps aside first and leaves only once the new save is in place.
  const std::string aside = folder + "/" + OldName(first);
  const bool full = gap == last && SlotExists(folder, last);
  if (full && !platform::RenameNoReplace(SlotPath(folder, last), aside)) {
    platform::RemoveFile(temp);
    return false;
  }
  std::vector<int> moved;  // slots renamed one up, in order
  bool ok = true;
  for (int slot = gap; slot > first && ok; --slot) {
    if (!SlotExists(folder, slot - 1)) continue;
    ok = platform::RenameNoReplace(SlotPath(folder, slot - 1), SlotPath(folder, slot));
    if (ok) moved.push_back(slot);
  }
  ok = ok && platform::RenameNoReplace(temp, SlotPath(folder, first));
  if (!ok) {
    // Undo in reverse order, so every old save is where it was.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      platform::RenameNoReplace(SlotPath(folder, *it), SlotPath(folder, *it - 1));
    }
    if (full) platform::RenameNoReplace(aside, SlotPath(folder, last));
    platform::RemoveFile(temp);
    return false;
  }
  if (full) platform::RemoveFile(aside);
  return true;
}

std::vector<std::string> RecoverSaveFolder(const std::string& folder, int rollingSlots) {
  std::vector<std::string> report;
  for (const std::string& name : platform::ListDirectory(folder)) {
    int a = 0;
    int b = 0;
    if (IsSwapName(name, a, b)) {
      RecoverSwap(folder, a, b, report);
    } else if (IsRollName(name, a)) {
      RecoverRoll(folder, a, report);
    } else if (IsOldName(name, a)) {
      RecoverOldest(folder, a, RollingSlots(rollingSlots), report);
    } else if (IsUnfinishedWrite(name)) {
      platform::RemoveFile(folder + "/" + name);  // the file it was to replace is whole
    }
  }
  return report;
}

}  // namespace tova
