/*
 * Keeps the script's texts in order with a case-free index: look-ups go through the upper-cased
 * form in index_, and Append adds to texts_ and records the first index of that form.
 */
#include "script/string_table.h"

#include "script/script_text.h"

namespace tova {

using namespace sjis;

uint16_t StringTable::FindOrAppend(std::string_view text) {
  auto found = index_.find(UpperCase(text));
  if (found != index_.end()) return found->second;
  return Append(text);
}

uint16_t StringTable::Append(std::string_view text) {
  if (full()) return kNoText;
  uint16_t index = static_cast<uint16_t>(texts_.size());
  texts_.emplace_back(text);
  index_.emplace(UpperCase(text), index);  // keeps an earlier entry of the same text
  return index;
}

uint16_t StringTable::AddString(std::string_view text) {
  if (text.empty()) return kNoText;
  return FindOrAppend(UpperCase(text));
}

std::vector<std::string> StringTable::Take() {
  // Clear then empties index_ as well, so the table starts over after its texts are handed out.
  std::vector<std::string> out = std::move(texts_);
  Clear();
  return out;
}

void StringTable::Clear() {
  texts_.clear();
  index_.clear();
}

}  // namespace tova
