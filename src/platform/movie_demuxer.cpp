/*
 * Feeds ffmpeg's demuxer from a shared byte vector in memory. Open makes a custom I/O context
 * whose Read and Seek callbacks get this object as their opaque pointer and move position_ through
 * the bytes. The destructor closes the format context and frees the I/O buffer and context.
 */
#include "platform/movie_demuxer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/av_library.h"

namespace tova::platform {

namespace {
constexpr int kIoBufferBytes = 32 * 1024;
}  // namespace

MovieDemuxer::MovieDemuxer(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}

MovieDemuxer::~MovieDemuxer() {
  av().avformat_close_input(&format_);
  if (io_ != nullptr) {
    av().av_freep(&io_->buffer);
    av().avio_context_free(&io_);
  }
}

bool MovieDemuxer::Open() {
  // A second call fails at once, so an existing I/O context is never replaced.
  if (!bytes_ || bytes_->empty() || io_ != nullptr) return false;
  auto* buffer = static_cast<unsigned char*>(av().av_malloc(kIoBufferBytes));
  if (buffer == nullptr) return false;
  io_ = av().avio_alloc_context(buffer, kIoBufferBytes, 0, this, &MovieDemuxer::Read, nullptr, &MovieDemuxer::Seek);
  if (io_ == nullptr) {
    av().av_free(buffer);
    return false;
  }
  format_ = av().avformat_alloc_context();
  if (format_ == nullptr) return false;
  format_->pb = io_;
  format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (av().avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) return false;  // frees format_ on failure
  return av().avformat_find_stream_info(format_, nullptr) >= 0;
}

int MovieDemuxer::Read(void* opaque, uint8_t* buf, int size) {
  auto* self = static_cast<MovieDemuxer*>(opaque);
  const int64_t left = static_cast<int64_t>(self->bytes_->size()) - self->position_;
  // AVERROR_EOF rather than 0 tells ffmpeg the input has ended.
  if (left <= 0) return AVERROR_EOF;
  const int n = static_cast<int>(std::min<int64_t>(left, size));
  std::memcpy(buf, self->bytes_->data() + self->position_, n);
  self->position_ += n;
  return n;
}

int64_t MovieDemuxer::Seek(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<MovieDemuxer*>(opaque);
  const auto size = static_cast<int64_t>(self->bytes_->size());
  // AVSEEK_SIZE only asks for the total size, and the position stays where it is.
  if ((whence & AVSEEK_SIZE) != 0) return size;
  int64_t target = offset;
  // AVSEEK_FORCE is masked off so that only the origin remains. Example: SEEK_END with offset -100
  // over 1000 bytes moves to 900.
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: break;
    case SEEK_CUR: target += self->position_; break;
    case SEEK_END: target += size; break;
    default: return -1;
  }
  if (target < 0 || target > size) return -1;
  self->position_ = target;
  return target;
}

}  // namespace tova::platform
