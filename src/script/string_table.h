// The string table a compiled script's records refer to by index. Look-up ignores letter case:
// two texts that differ only in case share the entry of the first one.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/compiled_script.h"

namespace tova {

class StringTable {
 public:
  // Index of the text (ignoring case), appending it as written when absent. kNoText when the
  // table is full (65535 texts).
  uint16_t FindOrAppend(std::string_view text);
  // Appends without look-up. kNoText when the table is full.
  uint16_t Append(std::string_view text);
  // AddString: upper-cases the text; "" gives kNoText; otherwise FindOrAppend.
  uint16_t AddString(std::string_view text);

  bool full() const { return texts_.size() >= kNoText; }
  const std::vector<std::string>& texts() const { return texts_; }
  std::vector<std::string> Take();
  void Clear();

 private:
  std::vector<std::string> texts_;
  std::unordered_map<std::string, uint16_t> index_;  // upper-cased text -> first index
};

}  // namespace tova
