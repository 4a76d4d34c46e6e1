// Ogg Vorbis decoding: DecodeOgg (declared with the other decoders in audio_pcm.h) decodes a
// whole file from memory; OggDecoder decodes one piece at a time, from memory or straight from a
// byte range of a file (an archive entry), so that long music plays from a short window of
// decoded sound and its compressed bytes are never all held either.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <string>

#include "platform/audio_pcm.h"
#include "platform/audio_source.h"

namespace tova::platform {

class OggDecoder final : public SoundSource {
 public:
  // Takes the file's bytes. Null when they do not open as Vorbis of one or two channels at a
  // rate within the decoders' limits.
  static std::unique_ptr<OggDecoder> Open(std::vector<uint8_t> bytes);
  // The same for `length` bytes at `offset` of a file, read as decoding needs them.
  static std::unique_ptr<OggDecoder> OpenFile(const std::string& path, uint64_t offset, uint64_t length);
  ~OggDecoder() override;
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  int channels() const override { return channels_; }
  int rate() const override { return rate_; }
  // The length the stream declares, in frames; -1 when it declares none.
  int64_t declaredFrames() const override { return declaredFrames_; }
  // Decodes up to maxFrames frames into out (interleaved). Returns the frames written; 0 at the
  // end. A damaged stream, or a link that changes the channel count or rate, ends it; failed()
  // then tells a damaged stream from a plain end.
  size_t Read(int16_t* out, size_t maxFrames) override;
  bool failed() const override { return failed_; }
  bool Seek(int64_t frame) override;

 private:
  OggDecoder() = default;
  static std::unique_ptr<OggDecoder> Finish(std::unique_ptr<OggDecoder> decoder);
  struct File;
  std::vector<uint8_t> bytes_;
  std::unique_ptr<File> file_;
  int channels_ = 0;
  int rate_ = 0;
  int64_t declaredFrames_ = -1;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace tova::platform
