/*
 * Forwards every StreamOutput call to the platform stream buffers under one handle, -1 while no
 * buffer exists; at most one buffer is held, and the destructor releases it.
 */
#include "audio/stream_output_platform.h"

namespace tova {

bool PlatformStreamOutput::CreateBuffer(int bytes, int channels, int rate) {
  // Dropped first, so that replacing a buffer never leaves the earlier one in the mixer.
  ReleaseBuffer();
  platform::StreamFormat format;
  format.channels = channels;
  format.rate = rate;
  handle_ = buffers_.CreateStreamBuffer(bytes, format);
  // A failed creation leaves handle_ at -1, as after ReleaseBuffer.
  return handle_ != -1;
}

void PlatformStreamOutput::ReleaseBuffer() {
  if (handle_ == -1) return;
  buffers_.ReleaseStreamBuffer(handle_);
  handle_ = -1;
}

bool PlatformStreamOutput::WriteBuffer(int offset, const uint8_t* data, int size) {
  return buffers_.WriteStreamBuffer(handle_, offset, data, size);
}

void PlatformStreamOutput::SetPosition(int byteOffset) { buffers_.SetStreamPosition(handle_, byteOffset); }
void PlatformStreamOutput::Play(bool looping) { buffers_.PlayStreamBuffer(handle_, looping); }
void PlatformStreamOutput::Stop() { buffers_.StopStreamBuffer(handle_); }
bool PlatformStreamOutput::Playing() const { return buffers_.StreamBufferPlaying(handle_); }
int PlatformStreamOutput::PlayCursor() const { return buffers_.StreamPlayCursor(handle_); }
void PlatformStreamOutput::SetVolume(int hundredthsDb) { buffers_.SetStreamVolume(handle_, hundredthsDb); }

}  // namespace tova
