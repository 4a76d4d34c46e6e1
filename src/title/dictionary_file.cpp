/*
 * Parses the dictionary file's string table without side effects: the entry count comes from text
 * 1, and an entry's lines are the texts under its heading.
 */
#include "title/dictionary_file.h"

#include <algorithm>

#include "script/param_helpers.h"
#include "title/title_vars.h"

namespace tova {

std::optional<int> DictionaryEntryCount(const std::vector<std::string>& texts) {
  if (texts.size() < 2 || FieldText(texts[1], 0) != "MAX") return std::nullopt;
  return std::clamp(FieldNumber(texts[1], 1), 0, title_var::kMaxDictionaryEntry);
}

std::string DictionaryHeading(int n) {
  std::string digits = std::to_string(n);
  // Non-negative numbers are padded to three digits, so 7 gives ":007". Longer and negative
  // numbers stay as written, as in ":1000" or ":-5".
  if (n >= 0 && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return ":" + digits;
}

EntryLines FindDictionaryEntry(const std::vector<std::string>& texts, int n) {
  EntryLines entry;
  const auto heading = std::find(texts.begin(), texts.end(), DictionaryHeading(n));
  if (heading == texts.end()) return entry;
  entry.found = true;
  entry.first = static_cast<size_t>(heading - texts.begin()) + 1;
  // Scanning stops at the next text starting with ':' or at the end. Empty texts are counted, as
  // blank lines.
  size_t end = entry.first;
  while (end < texts.size() && (texts[end].empty() || texts[end][0] != ':')) ++end;
  entry.count = end - entry.first;
  return entry;
}

}  // namespace tova
