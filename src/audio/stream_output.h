// The sound output the music stream plays through: one ring buffer of 16-bit PCM at a time that
// plays looping (or once) while the stream refills the blocks behind its play cursor. The game
// connects it to the platform mixer (stream_output_platform.h); tests use a recording double.
#pragma once
#include <cstdint>

namespace tova {

class StreamOutput {
 public:
  virtual ~StreamOutput() = default;

  // Replaces any buffer with a silent, stopped one of `bytes` bytes at position 0 in 16-bit PCM
  // of `channels` and `rate`; false when none could be made (then there is no buffer).
  virtual bool CreateBuffer(int bytes, int channels, int rate) = 0;
  // Stops and drops the buffer; nothing when there is none.
  virtual void ReleaseBuffer() = 0;
  // Copies `size` bytes to byte `offset` of the buffer; false when there is no buffer or the
  // range does not fit.
  virtual bool WriteBuffer(int offset, const uint8_t* data, int size) = 0;
  virtual void SetPosition(int byteOffset) = 0;
  // Plays from the current position; looping wraps at the end, otherwise it stops there.
  virtual void Play(bool looping) = 0;
  // Stops where it is; a later Play goes on from there.
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
  // The play position in bytes from the buffer's start.
  virtual int PlayCursor() const = 0;
  // Attenuation in hundredths of a decibel: 0 full, -10000 silent.
  virtual void SetVolume(int hundredthsDb) = 0;
};

}  // namespace tova
