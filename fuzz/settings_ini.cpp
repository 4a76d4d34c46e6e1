// Fuzz target: any bytes as a per-user settings (INI) file. Reading never fails, and setting a
// value in it keeps the text readable: the value then reads back exactly.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first bytes choose the section, name and value; the rest is the file.
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t cut1 = input.find('\x01');
  size_t cut2 = cut1 == std::string::npos ? std::string::npos : input.find('\x01', cut1 + 1);
  size_t cut3 = cut2 == std::string::npos ? std::string::npos : input.find('\x01', cut2 + 1);
  if (cut3 == std::string::npos) {
    tova::platform::FindIniValue(input, "TOVA", "GAME_SET_DIR");
    return 0;
  }
  std::string section = input.substr(0, cut1);
  std::string name = input.substr(cut1 + 1, cut2 - cut1 - 1);
  std::string value = input.substr(cut2 + 1, cut3 - cut2 - 1);
  std::string text = input.substr(cut3 + 1);
  tova::platform::FindIniValue(text, section, name);
  std::string updated = tova::platform::SetIniValue(text, section, name, value);
  std::optional<std::string> back = tova::platform::FindIniValue(updated, section, name);
  if (!back || *back != value) std::abort();
  return 0;
}
