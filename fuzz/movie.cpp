// The movie player and the movie's sound on any bytes: opening, then frames asked for over a few
// seconds of clock, and the sound read through the mixer's window as it would play.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/movie.h"
#include "platform/movie_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  tova::platform::MovieSound sound = tova::platform::OpenMovieSound(bytes);
  if (sound.source) {
    tova::platform::AudioMixer mixer;
    const int handle = mixer.AddSource(std::move(sound.source));
    mixer.PlaySound(handle, false);
    std::vector<int16_t> out(4096 * 2);
    for (int i = 0; i < 8 && mixer.SoundPlaying(handle); ++i) {
      mixer.DecodeAhead(100);
      mixer.Mix(out.data(), 4096);
    }
  }
  auto player = tova::platform::MoviePlayer::Open(bytes, 32, 24);
  if (player == nullptr) return 0;
  for (int64_t ms = 0; ms <= 3000; ms += 50) {
    if (!player->Advance(ms)) break;
  }
  return 0;
}
