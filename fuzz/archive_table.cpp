// Fuzz target: the archive table reader, as every archive kind, and the entry bounds check.
#include <cstddef>
#include <cstdint>

#include "archive/file_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tova;
  for (ArchiveKind kind : {ArchiveKind::Patch, ArchiveKind::Script, ArchiveKind::Picture, ArchiveKind::Jpeg,
                           ArchiveKind::Plain}) {
    auto table = ParseFileTable(data, size, size, kind);
    if (!table) continue;
    unsigned sum = 0;
    for (int i = 0; i < table->Count(); ++i) {
      if (FindEntry(*table, table->names[i]) > i) __builtin_trap();  // the first record must win
      if (table->HasEntryTypes()) FindEntry(*table, table->names[i], table->entryTypes[i]);
      if (!EntryInside(*table, i, size)) continue;
      // Touch the whole entry: an entry judged inside must really be inside.
      const uint8_t* entry = data + table->offsets[i];
      for (uint32_t k = 0; k < table->lengths[i]; ++k) sum += entry[k];
    }
    volatile unsigned sink = sum;
    (void)sink;
  }
  return 0;
}
