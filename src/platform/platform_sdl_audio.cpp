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
  if (audioOpener_.joinable() || audioDevice_ != 0 || silentClock_) return true;  // opening, open, or silent
  audioOpening_ = AudioOpening::kOpening;
  audioOpener_ = std::thread([this] { audioOpening_ = OpenAudioDevice() ? AudioOpening::kOpened : AudioOpening::kFailed; });
  return true;
}

void SdlPlatform::FinishAudioOpening(bool wait) {
  if (!audioOpener_.joinable() || (!wait && audioOpening_ == AudioOpening::kOpening)) return;
  audioOpener_.join();
  if (audioOpening_ != AudioOpening::kFailed) return;
  std::fprintf(stderr, "tova: no sound device could be opened; the game plays without sound\n");
  // The silent clock counts from now, as a device that opened late would play: a sound started
  // while the device was being opened starts from here, not from the moment it was asked for.
  silentClock_ = true;
  silentStartUs_ = NowUs();
  silentFrames_ = 0;
  silentBlock_.assign(static_cast<size_t>(kSilentBlockFrames) * AudioMixer::kOutputChannels, 0);
}

void SdlPlatform::PullSilentClock() {
  FinishAudioOpening(false);
  if (!silentClock_) return;
  const int64_t target = (NowUs() - silentStartUs_) * AudioMixer::kOutputRate / 1000000;
  while (silentFrames_ < target) {
    const int frames = static_cast<int>(std::min<int64_t>(target - silentFrames_, kSilentBlockFrames));
    audio().DecodeAhead(kSilentDecodeMs);
    audio().Mix(silentBlock_.data(), frames);
    silentFrames_ += frames;
  }
}

// Runs on the opening thread. The sound back ends' notes on absent devices are kept from the
// terminal by the ALSA error handler set at start (QuietLibraryMessages); standard error itself
// is not redirected here, as the engine thread may be writing to it meanwhile.
bool SdlPlatform::OpenAudioDevice() {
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
  FinishAudioOpening(true);
  silentClock_ = false;
  if (audioDevice_ == 0) return;
  SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tova::platform
