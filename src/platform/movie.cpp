// The movie player on ffmpeg's libraries: the demuxer reads the movie's bytes from memory, one
// decoder thread decodes the best video stream, and libswscale turns each frame into B, G, R, A
// of the requested size.
#include "platform/movie.h"

#include <algorithm>
#include <cstring>

#include "platform/av_library.h"

#include "platform/movie_demuxer.h"
#include "platform/renderer.h"

namespace tova::platform {

namespace {

constexpr int64_t kDefaultFrameMs = 40;  // when the stream names no frame rate

class FfmpegMovie : public MoviePlayer {
 public:
  FfmpegMovie(std::shared_ptr<const std::vector<uint8_t>> bytes, int width, int height)
      : demuxer_(std::move(bytes)), width_(width), height_(height),
        out_(static_cast<size_t>(width) * height * 4, 0) {
    for (size_t i = 3; i < out_.size(); i += 4) out_[i] = 255;  // opaque black before the first frame
  }

  ~FfmpegMovie() override {
    av().sws_freeContext(sws_);
    av().av_frame_free(&frame_);
    av().av_packet_free(&packet_);
    av().avcodec_free_context(&decoder_);
  }

  bool Init() {
    if (!demuxer_.Open()) return false;
    format_ = demuxer_.format();
    const AVCodec* codec = nullptr;
    stream_ = av().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || codec == nullptr) return false;
    const AVStream* stream = format_->streams[stream_];
    decoder_ = av().avcodec_alloc_context3(codec);
    if (decoder_ == nullptr || av().avcodec_parameters_to_context(decoder_, stream->codecpar) < 0) return false;
    decoder_->thread_count = 1;  // the engine stays on one thread
    if (av().avcodec_open2(decoder_, codec, nullptr) < 0) return false;
    timeBase_ = stream->time_base;
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    frameMs_ = rate.num > 0 && rate.den > 0 ? std::max<int64_t>(1, int64_t{1000} * rate.den / rate.num) : kDefaultFrameMs;
    frame_ = av().av_frame_alloc();
    packet_ = av().av_packet_alloc();
    return frame_ != nullptr && packet_ != nullptr;
  }

  bool Advance(int64_t ms) override {
    for (;;) {
      if (!pending_ && !DecodeNext()) break;
      if (pendingMs_ > ms) return true;
      Convert();
      ++decoded_;
      endMs_ = pendingMs_ + frameMs_;
      pending_ = false;
    }
    return ms < endMs_;
  }

  const std::vector<uint8_t>& Frame() const override { return out_; }
  int framesDecoded() const override { return decoded_; }

 private:
  // Decodes the next video frame into frame_ and its start time into pendingMs_.
  bool DecodeNext() {
    for (;;) {
      const int got = av().avcodec_receive_frame(decoder_, frame_);
      if (got == 0) {
        // Times count from the first frame: containers may start their clock anywhere.
        const int64_t pts = frame_->best_effort_timestamp;
        int64_t ms = nextMs_;
        if (pts != AV_NOPTS_VALUE) {
          const int64_t stamp = av().av_rescale_q(pts, timeBase_, AVRational{1, 1000});
          if (!decodedAny_) originMs_ = stamp;
          ms = stamp - originMs_;
        }
        if (ms < nextMs_ - frameMs_) ms = nextMs_;  // never back in time
        decodedAny_ = true;
        pendingMs_ = ms;
        nextMs_ = ms + frameMs_;
        pending_ = true;
        return true;
      }
      if (got != AVERROR(EAGAIN)) return false;  // the end of the stream, or an error
      if (flushed_) return false;
      if (av().av_read_frame(format_, packet_) < 0) {
        av().avcodec_send_packet(decoder_, nullptr);  // drain the frames the decoder still holds
        flushed_ = true;
        continue;
      }
      if (packet_->stream_index == stream_) av().avcodec_send_packet(decoder_, packet_);
      av().av_packet_unref(packet_);
    }
  }

  // Scales frame_ into out_ as B, G, R, A.
  void Convert() {
    if (frame_->width <= 0 || frame_->height <= 0) return;
    sws_ = av().sws_getCachedContext(sws_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format),
                                width_, height_, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (sws_ == nullptr) return;
    uint8_t* planes[4] = {out_.data(), nullptr, nullptr, nullptr};
    int pitches[4] = {width_ * 4, 0, 0, 0};
    av().sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, planes, pitches);
  }

  MovieDemuxer demuxer_;
  int width_;
  int height_;
  std::vector<uint8_t> out_;

  AVFormatContext* format_ = nullptr;  // owned by demuxer_
  AVCodecContext* decoder_ = nullptr;
  SwsContext* sws_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  int stream_ = -1;
  AVRational timeBase_{1, 1000};
  int64_t frameMs_ = kDefaultFrameMs;

  bool pending_ = false;   // frame_ holds a decoded frame not yet shown
  int64_t pendingMs_ = 0;
  int64_t nextMs_ = 0;     // where a frame without a time stamp goes
  int64_t originMs_ = 0;   // the first frame's time stamp
  bool decodedAny_ = false;
  int64_t endMs_ = 0;      // when the last shown frame's time runs out
  bool flushed_ = false;
  int decoded_ = 0;
};

}  // namespace

std::unique_ptr<MoviePlayer> MoviePlayer::Open(std::vector<uint8_t> bytes, int width, int height) {
  return Open(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), width, height);
}

std::unique_ptr<MoviePlayer> MoviePlayer::Open(std::shared_ptr<const std::vector<uint8_t>> bytes, int width, int height) {
  if (!LoadAv()) return nullptr;  // no decoder on this machine: the movie does not open
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide || !bytes || bytes->empty()) {
    return nullptr;
  }
  auto movie = std::make_unique<FfmpegMovie>(std::move(bytes), width, height);
  if (!movie->Init()) return nullptr;
  return movie;
}

}  // namespace tova::platform
