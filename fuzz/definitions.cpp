// Fuzz target: the expansion of a character or background definition file. The input's lines
// are the rule file's texts (as the compiler stores them); the first byte chooses the kind.
// Every line of the result is then looked up as a definition.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/definitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const tova::DefinitionKind kind = (data[0] & 1) ? tova::DefinitionKind::Backgrounds : tova::DefinitionKind::Characters;
  std::vector<std::string> texts(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      texts.emplace_back();
    } else {
      texts.back().push_back(static_cast<char>(data[i]));
    }
  }
  const tova::DefinitionList list = tova::ExpandDefinitions(texts, kind);
  if (list.lines.size() > tova::kMaxDefinitionLines) __builtin_trap();
  for (const std::string& name : list.names) {
    const tova::DefinitionLines found = tova::FindDefinition(list, name, 7);
    if (!found.found) __builtin_trap();
  }
  return 0;
}
