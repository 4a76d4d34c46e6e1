// Fuzz target: reading a click map's section from "_MAP" texts. The first byte gives the
// visibility of the first eight cases; the next line is the map's name; the rest are the texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text/click_map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint8_t visible[tova::kMaxChoices] = {};
  for (int i = 0; i < tova::kMaxChoices; ++i) visible[i] = i < 8 ? (data[0] >> i) & 1 : 1;
  std::vector<std::string> lines(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(static_cast<char>(data[i]));
    }
  }
  const std::string name = lines.front();
  const std::vector<std::string> texts(lines.begin() + 1, lines.end());
  const tova::ClickMapSection section = tova::ReadClickMapSection(texts, name, visible);
  if (section.regionCount < 0 || section.regionCount > tova::kMaxChoices) __builtin_trap();
  if (!section.found && (section.regionCount != 0 || !section.basePicture.empty())) __builtin_trap();
  if (!section.oldRule && section.regionCount != 0) __builtin_trap();
  return 0;
}
