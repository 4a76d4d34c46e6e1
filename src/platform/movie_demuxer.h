// ffmpeg's demuxer over a movie's bytes in memory: a custom I/O context reads and seeks in the
// shared byte buffer, so no path and no temporary file is involved. The picture and the sound
// each hold their own demuxer over the same bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct AVFormatContext;
struct AVIOContext;

namespace tova::platform {

class MovieDemuxer {
 public:
  explicit MovieDemuxer(std::shared_ptr<const std::vector<uint8_t>> bytes);
  ~MovieDemuxer();
  MovieDemuxer(const MovieDemuxer&) = delete;
  MovieDemuxer& operator=(const MovieDemuxer&) = delete;

  // Opens the container and reads its stream information; false when the bytes hold no movie.
  bool Open();
  AVFormatContext* format() const { return format_; }

 private:
  static int Read(void* opaque, uint8_t* buf, int size);
  static int64_t Seek(void* opaque, int64_t offset, int whence);

  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  int64_t position_ = 0;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
};

}  // namespace tova::platform
