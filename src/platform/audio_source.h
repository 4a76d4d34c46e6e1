// A sound decoded a piece at a time: the mixer keeps a short window of its samples ahead of the
// play position and asks the source for more as the window empties (see AudioMixer::DecodeAhead).
// Sources are used on the engine thread only.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tova::platform {

class SoundSource {
 public:
  virtual ~SoundSource() = default;
  virtual int channels() const = 0;  // 1 or 2
  virtual int rate() const = 0;      // frames per second
  // The whole length in frames; -1 when the source does not know it beforehand.
  virtual int64_t declaredFrames() const = 0;
  // Decodes up to maxFrames frames into out (interleaved 16-bit). Fewer than asked only at the
  // end of the sound or when it cannot be decoded on; failed() tells the two apart.
  virtual size_t Read(int16_t* out, size_t maxFrames) = 0;
  virtual bool failed() const = 0;
  // Goes to a frame, so that the next Read starts there; false when the source cannot.
  virtual bool Seek(int64_t frame) = 0;
};

}  // namespace tova::platform
