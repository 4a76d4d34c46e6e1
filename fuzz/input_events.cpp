// Fuzz target: the scripted input events parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input_events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tova::platform::InputScript script = tova::platform::ParseInputEvents(text);
  // A parse must succeed exactly when it reports no error text.
  if (script.ok != script.error.empty()) __builtin_trap();
  for (const auto& event : script.events) {
    // Each event's frame must lie between 0 and kMaxEventFrame + 2.
    if (event.frame < 0 || event.frame > tova::platform::kMaxEventFrame + 2) __builtin_trap();
  }
  return 0;
}
