// The SDL audio device: 44.1 kHz stereo 16-bit, SDL converting to whatever the device takes.
// SDL's audio thread calls Pull, which only touches the mixer (under the mixer's own lock).
// When no device opens, the mixer runs on a silent clock instead: the engine thread pulls it as
// real time passes (at each present and sleep) and drops the samples, so a voice still ends
// after its length and everything waiting on it goes on; the music "plays" unheard.
#include <algorithm>
#include <cstdio>

#include "platform/library_messages.h"
#include "platform/platform_sdl.h"

namespace tova::platform {

namespace {

void Pull(void* mixer, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(int16_t) * AudioMixer::kOutputChannels);
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), frames);
}

constexpr int kSilentBlockFrames = 1024;  // pulled as a device would, a block at a time
constexpr int kSilentDecodeMs = 30;       // decoded ahead before each block

}  // namespace

bool SdlPlatform::OpenAudio() {
  if (audioDevice_ != 0 || silentClock_) return true;
  if (OpenAudioDevice()) return true;
  std::fprintf(stderr, "tova: no sound device could be opened; the game plays without sound\n");
  silentClock_ = true;
  silentStartUs_ = NowUs();
  silentFrames_ = 0;
  silentBlock_.assign(static_cast<size_t>(kSilentBlockFrames) * AudioMixer::kOutputChannels, 0);
  return true;
}

void SdlPlatform::PullSilentClock() {
  if (!silentClock_) return;
  const int64_t target = (NowUs() - silentStartUs_) * AudioMixer::kOutputRate / 1000000;
  while (silentFrames_ < target) {
    const int frames = static_cast<int>(std::min<int64_t>(target - silentFrames_, kSilentBlockFrames));
    audio().DecodeAhead(kSilentDecodeMs);
    audio().Mix(silentBlock_.data(), frames);
    silentFrames_ += frames;
  }
}

bool SdlPlatform::OpenAudioDevice() {
  // The sound back ends print their probing of absent devices; a player need not see it.
  LibraryOutputScope quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = AudioMixer::kOutputChannels;
  want.samples = 1024;  // about 23 ms per pull
  want.callback = Pull;
  want.userdata = &audio();
  SDL_AudioSpec have{};
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audioDevice_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(audioDevice_, 0);
  return true;
}

void SdlPlatform::CloseAudio() {
  silentClock_ = false;
  if (audioDevice_ == 0) return;
  SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tova::platform
