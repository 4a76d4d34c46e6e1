// A streaming voice of the mixer: a ring buffer of 16-bit PCM that plays looping (or once) while
// its owner refills the part behind the play cursor, with a volume in hundredths of a decibel.
// The engine-format music player feeds one; any output with these abilities would do.
#pragma once
#include <cstdint>

namespace tova::platform {

// 16-bit signed little-endian PCM, interleaved.
struct StreamFormat {
  int channels = 2;  // 1 or 2
  int rate = 44100;  // frames per second, 1000..192000
  int BytesPerFrame() const { return channels * 2; }
};

// Stream buffers by integer handle, -1 = none. Every operation on an invalid handle does nothing
// (and reports false, 0 or -1).
class StreamBuffers {
 public:
  virtual ~StreamBuffers() = default;

  // A silent buffer of `bytes` bytes (rounded down to whole frames), stopped at position 0.
  // -1 when the size or the format is out of range.
  virtual int CreateStreamBuffer(int bytes, const StreamFormat& format) = 0;
  virtual void ReleaseStreamBuffer(int handle) = 0;
  // Copies `size` bytes to byte `offset` of the buffer, wrapping at its end. False when the
  // handle is invalid or the range is larger than the buffer.
  virtual bool WriteStreamBuffer(int handle, int offset, const uint8_t* data, int size) = 0;
  // Starts from the current position; looping wraps at the end, otherwise the buffer stops there.
  virtual void PlayStreamBuffer(int handle, bool looping) = 0;
  // Stops where it is; a later play goes on from there.
  virtual void StopStreamBuffer(int handle) = 0;
  virtual bool StreamBufferPlaying(int handle) const = 0;
  // The play position in bytes from the buffer's start (whole frames).
  virtual int StreamPlayCursor(int handle) const = 0;
  virtual void SetStreamPosition(int handle, int byteOffset) = 0;
  // Attenuation in hundredths of a decibel: 0 full, -10000 (or lower) silent.
  virtual void SetStreamVolume(int handle, int hundredthsDb) = 0;
};

}  // namespace tova::platform
