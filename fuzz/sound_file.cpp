// Sound files from the archives: the Ogg and WAV decoders on any bytes, and the mixer loading
// them (long Ogg sounds decoded while they play) and playing them looped from a loop start and
// at a volume the input picks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/audio_pcm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<tova::platform::PcmSound> pcm = tova::platform::DecodeSoundFile(data, size);
  if (pcm && (pcm->channels < 1 || pcm->channels > 2 || pcm->Frames() == 0 ||
              pcm->samples.size() % pcm->channels != 0)) {
    __builtin_trap();  // a decoder must never hand out a sound the mixer cannot play
  }
  tova::platform::AudioMixer mixer;
  int handle = mixer.LoadSound(data, size);
  if (handle < 0) return 0;
  const int64_t loopStart = size > 8 ? data[size - 1] * 977 : 0;
  const int volume = size > 4 ? data[size / 2] : 255;
  mixer.SetSoundLoopStart(handle, loopStart);
  mixer.SetSoundVolume(handle, volume);
  mixer.PlaySound(handle, true);
  std::vector<int16_t> out(4096 * 2);
  for (int i = 0; i < 4; ++i) {
    mixer.Mix(out.data(), 4096);
    mixer.DecodeAhead(1000);
  }
  mixer.PlaySound(handle, false);  // again from the top: a window that went round decodes anew
  mixer.Mix(out.data(), 4096);
  mixer.SetSoundVolume(handle, 0);
  mixer.DeleteSound(handle);
  mixer.DecodeAhead(10);
  return 0;
}
