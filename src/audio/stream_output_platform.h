// The music stream's output on the platform mixer: one stream buffer of the mixer at a time.
#pragma once
#include "audio/stream_output.h"
#include "platform/stream_buffer.h"

namespace tova {

class PlatformStreamOutput final : public StreamOutput {
 public:
  explicit PlatformStreamOutput(platform::StreamBuffers& buffers) : buffers_(buffers) {}
  ~PlatformStreamOutput() override { ReleaseBuffer(); }
  PlatformStreamOutput(const PlatformStreamOutput&) = delete;
  PlatformStreamOutput& operator=(const PlatformStreamOutput&) = delete;

  bool CreateBuffer(int bytes, int channels, int rate) override;
  void ReleaseBuffer() override;
  bool WriteBuffer(int offset, const uint8_t* data, int size) override;
  void SetPosition(int byteOffset) override;
  void Play(bool looping) override;
  void Stop() override;
  bool Playing() const override;
  int PlayCursor() const override;
  void SetVolume(int hundredthsDb) override;

 private:
  platform::StreamBuffers& buffers_;
  int handle_ = -1;
};

}  // namespace tova
