// The SDL audio device: 44.1 kHz stereo 16-bit, SDL converting to whatever the device takes.
// SDL's audio thread calls Pull, which only touches the mixer (under the mixer's own lock).
#include "platform/library_messages.h"
#include "platform/platform_sdl.h"

namespace tova::platform {

namespace {

void Pull(void* mixer, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(int16_t) * AudioMixer::kOutputChannels);
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace

bool SdlPlatform::OpenAudio() {
  if (audioDevice_ != 0) return true;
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
  if (audioDevice_ == 0) return;
  SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tova::platform
