// Sound files from the archives: the Ogg and WAV decoders on any bytes, and whatever decodes
// played through the mixer, looped from a loop start the input picks, at another volume.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/audio_pcm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<tova::platform::PcmSound> pcm = tova::platform::DecodeSoundFile(data, size);
  if (!pcm) return 0;
  if (pcm->channels < 1 || pcm->channels > 2 || pcm->Frames() == 0 || pcm->samples.size() % pcm->channels != 0) {
    __builtin_trap();  // a decoder must never hand out a sound the mixer cannot play
  }
  tova::platform::AudioMixer mixer;
  const int64_t loopStart = size > 8 ? data[size - 1] * 977 : 0;
  const int volume = size > 4 ? data[size / 2] : 255;
  int handle = mixer.AddSound(std::move(*pcm));
  mixer.SetSoundLoopStart(handle, loopStart);
  mixer.SetSoundVolume(handle, volume);
  mixer.PlaySound(handle, true);
  std::vector<int16_t> out(2048 * 2);
  mixer.Mix(out.data(), 2048);
  mixer.DeleteSound(handle);
  return 0;
}
