// Reading the dictionary's rule file ("#RULE_DIC"): the entry count from its "MAX" line and the
// lines of one entry. Pure: the texts are the compiled file's string table, so the reader can be
// tested and fuzzed on any texts.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tova {

// The entry count named by text 1 ("MAX," count), kept within the entries whose unlock flag
// exists (0..499); nothing when text 1 is not a "MAX" line.
std::optional<int> DictionaryEntryCount(const std::vector<std::string>& texts);

// Where entry n's lines stand among the texts: after its ":nnn" text, up to the next text that
// begins with ":" or the end.
struct EntryLines {
  bool found = false;
  size_t first = 0;  // index of the entry's first line
  size_t count = 0;  // lines (empty texts count: they are blank lines of the page)
};
EntryLines FindDictionaryEntry(const std::vector<std::string>& texts, int n);

// The heading text of entry n: ":" and n in three digits with leading zeros.
std::string DictionaryHeading(int n);

}  // namespace tova
