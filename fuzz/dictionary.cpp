// Fuzz target: reading the dictionary's texts (the string table of its "#RULE_DIC" file), one a
// line. The first byte picks the entry looked up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "title/dictionary_file.h"
#include "title/title_vars.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int n = data[0];
  std::vector<std::string> texts(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      texts.emplace_back();
    } else {
      texts.back().push_back(static_cast<char>(data[i]));
    }
  }
  const std::optional<int> count = tova::DictionaryEntryCount(texts);
  if (count && (*count < 0 || *count > tova::title_var::kMaxDictionaryEntry)) __builtin_trap();
  const tova::EntryLines entry = tova::FindDictionaryEntry(texts, n);
  if (entry.first + entry.count > texts.size()) __builtin_trap();
  if (!entry.found && entry.count != 0) __builtin_trap();
  if (entry.found && texts[entry.first - 1] != tova::DictionaryHeading(n)) __builtin_trap();
  return 0;
}
