// The movie player on any bytes: opening, then frames asked for over a few seconds of clock.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/movie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto player = tova::platform::MoviePlayer::Open(std::vector<uint8_t>(data, data + size), 32, 24);
  if (player == nullptr) return 0;
  for (int64_t ms = 0; ms <= 3000; ms += 50) {
    if (!player->Advance(ms)) break;
  }
  return 0;
}
