// Fuzz target: any bytes as "_CONFIG.TVA". Loading must never fail, and the text form must
// carry the file exactly (decode, then encode, gives the same bytes).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/config_text.h"
#include "app/load_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tova::GameConfig config;
  tova::ReadConfigImage(data, size, config);
  if (config.screenWidth < 1 || config.screenHeight < 1) std::abort();

  std::vector<uint8_t> file(data, data + size);
  std::vector<tova::ConfigTextError> errors;
  std::optional<std::vector<uint8_t>> again = tova::EncodeConfigText(tova::DecodeConfigFile(file), errors);
  if (!again || *again != file) std::abort();
  return 0;
}
