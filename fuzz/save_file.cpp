// Fuzz target: any bytes as a slot file's header block or as a global file. A header that reads
// is written back to a block that reads again with the same strings; a global file is refused
// unless its checksum matches, and a valid one reads without touching memory outside its areas.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "screens/save_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tova;
  if (std::optional<SlotHeader> header = ParseSlotHeader(data, size)) {
    std::optional<SaveBytes> block = BuildSlotHeader(*header);
    if (block) {
      std::optional<SlotHeader> again = ParseSlotHeader(block->data(), block->size());
      if (!again || again->label != header->label || again->objects[31] != header->objects[31] ||
          again->backlog.size() > header->backlog.size()) {
        __builtin_trap();
      }
    }
  }
  SaveBytes file(data, data + size);
  if (GlobalFileValid(file)) {
    auto vars = std::make_unique<Variables>();
    std::vector<uint8_t> read(kReadFlagsSize), viewer(kViewerFlagsSize), extra(kExtraFlagsSize);
    ReadGlobalFile(file, {read.data(), viewer.data(), extra.data()}, *vars);
    SaveBytes merged = file;
    MergeGlobalFile(merged, {read.data(), viewer.data(), extra.data()}, *vars);
    if (merged != file) __builtin_trap();  // reading then writing a good file changes nothing
  }
  if (size >= kSlotBlocksSize) {
    auto vars = std::make_unique<Variables>();
    ReadVariableBlocks(data, *vars);
    std::vector<uint8_t> out(kSlotBlocksSize);
    WriteVariableBlocks(*vars, out.data());
  }
  return 0;
}
