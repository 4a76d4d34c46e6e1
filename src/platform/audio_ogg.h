// Ogg Vorbis decoding from memory: DecodeOgg (declared with the other decoders in audio_pcm.h)
// decodes a whole file; OggDecoder decodes one piece at a time, so that long music can start
// at once and be decoded ahead of the play position frame by frame.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_pcm.h"

namespace tova::platform {

class OggDecoder {
 public:
  // Takes the file's bytes. Null when they do not open as Vorbis of one or two channels at a
  // rate within the decoders' limits.
  static std::unique_ptr<OggDecoder> Open(std::vector<uint8_t> bytes);
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  int channels() const { return channels_; }
  int rate() const { return rate_; }
  // The length the stream declares, in frames; -1 when it declares none.
  int64_t declaredFrames() const { return declaredFrames_; }
  // Decodes up to maxFrames frames into out (interleaved). Returns the frames written; 0 at the
  // end. A damaged stream, or a link that changes the channel count or rate, ends it; failed()
  // then tells a damaged stream from a plain end.
  size_t Read(int16_t* out, size_t maxFrames);
  bool failed() const { return failed_; }

 private:
  OggDecoder() = default;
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
