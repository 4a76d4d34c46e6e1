// Fuzz target: any bytes as the text form of "_CONFIG.TVA". Encoding either refuses with at
// least one error or gives a file whose text form encodes to the same file again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/config_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<tova::ConfigTextError> errors;
  std::optional<std::vector<uint8_t>> file = tova::EncodeConfigText(text, errors);
  if (!file) {
    if (errors.empty()) std::abort();
    return 0;
  }
  if (!errors.empty()) std::abort();
  std::optional<std::vector<uint8_t>> again = tova::EncodeConfigText(tova::DecodeConfigFile(*file), errors);
  if (!again || *again != *file) std::abort();
  return 0;
}
