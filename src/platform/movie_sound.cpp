// The movie's sound on ffmpeg's libraries: its own demuxer over the movie's bytes in memory, one
// decoder thread, libswresample to 16-bit stereo at the mixer's rate.
#include "platform/movie_sound.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/av_library.h"

#include "platform/audio_mixer.h"
#include "platform/movie_demuxer.h"

namespace tova::platform {

namespace {

constexpr int kMaxStartOffsetSeconds = 10;  // a damaged time stamp must not make minutes of silence

constexpr std::array<std::string_view, 9> kAllowedCodecs = {"mp1", "mp2", "mp3", "vorbis", "pcm_s16le",
                                                            "pcm_s16be", "pcm_u8", "pcm_s24le", "pcm_f32le"};

class FfmpegSound final : public SoundSource {
 public:
  explicit FfmpegSound(std::shared_ptr<const std::vector<uint8_t>> bytes) : demuxer_(std::move(bytes)) {}

  ~FfmpegSound() override {
    av().swr_free(&resampler_);
    av().av_channel_layout_uninit(&inLayout_);
    av().av_frame_free(&frame_);
    av().av_packet_free(&packet_);
    av().avcodec_free_context(&decoder_);
  }

  // Opens the demuxer and finds the sound; the decoder only for an allowed codec.
  MovieSoundKind Init(std::string& codecName) {
    if (!demuxer_.Open()) return MovieSoundKind::kNone;
    format_ = demuxer_.format();
    stream_ = av().av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream_ < 0) return MovieSoundKind::kNone;
    const AVCodecParameters* parameters = format_->streams[stream_]->codecpar;
    const char* name = av().avcodec_get_name(parameters->codec_id);
    codecName = name != nullptr ? name : "";
    if (!MovieSoundCodecAllowed(codecName)) return MovieSoundKind::kRefused;
    const AVCodec* codec = av().avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr) return MovieSoundKind::kRefused;
    decoder_ = av().avcodec_alloc_context3(codec);
    if (decoder_ == nullptr || av().avcodec_parameters_to_context(decoder_, parameters) < 0) return MovieSoundKind::kNone;
    decoder_->thread_count = 1;
    if (av().avcodec_open2(decoder_, codec, nullptr) < 0) return MovieSoundKind::kNone;
    frame_ = av().av_frame_alloc();
    packet_ = av().av_packet_alloc();
    MeasureStartOffset();
    return frame_ != nullptr && packet_ != nullptr ? MovieSoundKind::kPlayable : MovieSoundKind::kNone;
  }

  int channels() const override { return 2; }
  int rate() const override { return AudioMixer::kOutputRate; }
  int64_t declaredFrames() const override { return -1; }  // container durations are not exact
  bool failed() const override { return failed_; }

  size_t Read(int16_t* out, size_t maxFrames) override {
    size_t written = 0;
    if (leadLeft_ > 0 && !failed_) {
      written = static_cast<size_t>(std::min<int64_t>(leadLeft_, static_cast<int64_t>(maxFrames)));
      std::fill_n(out, written * 2, int16_t{0});
      leadLeft_ -= static_cast<int64_t>(written);
    }
    while (written < maxFrames) {
      if (pendingAt_ < pending_.size()) {
        const size_t frames = std::min(maxFrames - written, (pending_.size() - pendingAt_) / 2);
        std::memcpy(out + written * 2, pending_.data() + pendingAt_, frames * 2 * sizeof(int16_t));
        pendingAt_ += frames * 2;
        written += frames;
        continue;
      }
      if (!DecodeMore()) break;
    }
    return written;
  }

  // Only the start: a movie's sound is never looped, only played again from its top.
  bool Seek(int64_t frame) override {
    if (frame != 0 || failed_) return false;
    if (av().av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    av().avcodec_flush_buffers(decoder_);
    av().swr_free(&resampler_);
    pending_.clear();
    pendingAt_ = 0;
    leadLeft_ = leadFrames_;
    dropLeft_ = dropFrames_;
    flushed_ = false;
    ended_ = false;
    return true;
  }

 private:
  // Decodes the next frame of sound into pending_ as 16-bit stereo; false at the end.
  bool DecodeMore() {
    while (!ended_) {
      const int got = av().avcodec_receive_frame(decoder_, frame_);
      if (got == 0) {
        const bool converted = Convert();
        av().av_frame_unref(frame_);
        if (!converted) {
          failed_ = true;
          ended_ = true;
          return false;
        }
        if (!pending_.empty()) return true;
        continue;
      }
      if (got == AVERROR_EOF) {
        ended_ = true;
        break;
      }
      if (got != AVERROR(EAGAIN)) {
        failed_ = true;
        ended_ = true;
        break;
      }
      if (flushed_) {
        ended_ = true;
        break;
      }
      if (av().av_read_frame(format_, packet_) < 0) {
        av().avcodec_send_packet(decoder_, nullptr);  // drain what the decoder still holds
        flushed_ = true;
        continue;
      }
      // A damaged packet is skipped, as a player would; the sound goes on with the next one.
      if (packet_->stream_index == stream_) av().avcodec_send_packet(decoder_, packet_);
      av().av_packet_unref(packet_);
    }
    return false;
  }

  bool Convert() {
    if (frame_->nb_samples <= 0 || frame_->sample_rate <= 0) return true;
    AVChannelLayout in{};
    if (frame_->ch_layout.nb_channels > 0) {
      av().av_channel_layout_copy(&in, &frame_->ch_layout);
    } else {
      av().av_channel_layout_default(&in, 1);
    }
    // A stream may change its layout, sample format or rate between frames; the resampler is
    // made for the frame in hand, since one made for other planes would read past them.
    const bool same = resampler_ != nullptr && frame_->format == inFormat_ && frame_->sample_rate == inRate_ &&
                      av().av_channel_layout_compare(&in, &inLayout_) == 0;
    if (!same) {
      av().swr_free(&resampler_);
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      const int result = av().swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16, AudioMixer::kOutputRate, &in,
                                             static_cast<AVSampleFormat>(frame_->format), frame_->sample_rate, 0, nullptr);
      av().av_channel_layout_uninit(&inLayout_);
      inLayout_ = in;
      inFormat_ = frame_->format;
      inRate_ = frame_->sample_rate;
      if (result < 0 || av().swr_init(resampler_) < 0) return false;
    } else {
      av().av_channel_layout_uninit(&in);
    }
    const int room = av().swr_get_out_samples(resampler_, frame_->nb_samples);
    if (room < 0) return false;
    pending_.resize(static_cast<size_t>(room) * 2);
    uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(pending_.data())};
    const int frames = av().swr_convert(resampler_, planes, room, const_cast<const uint8_t**>(frame_->extended_data),
                                   frame_->nb_samples);
    if (frames < 0) return false;
    pending_.resize(static_cast<size_t>(frames) * 2);
    pendingAt_ = 0;
    if (dropLeft_ > 0) {
      const int64_t dropped = std::min<int64_t>(dropLeft_, frames);
      pendingAt_ = static_cast<size_t>(dropped) * 2;
      dropLeft_ -= dropped;
    }
    return true;
  }

  // The pictures' clock starts at the first picture: a sound track whose time stamps start later
  // gets that much silence before it, one that starts earlier loses its lead.
  void MeasureStartOffset() {
    const int video = av().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0) return;
    const AVStream* pictures = format_->streams[video];
    const AVStream* sound = format_->streams[stream_];
    if (pictures->start_time == AV_NOPTS_VALUE || sound->start_time == AV_NOPTS_VALUE) return;
    const AVRational outputRate{1, AudioMixer::kOutputRate};
    const int64_t offset = av().av_rescale_q(sound->start_time, sound->time_base, outputRate) -
                           av().av_rescale_q(pictures->start_time, pictures->time_base, outputRate);
    const int64_t limit = int64_t{kMaxStartOffsetSeconds} * AudioMixer::kOutputRate;
    if (offset > 0) leadFrames_ = std::min(offset, limit);
    if (offset < 0) dropFrames_ = std::min(-offset, limit);
    leadLeft_ = leadFrames_;
    dropLeft_ = dropFrames_;
  }

  MovieDemuxer demuxer_;
  AVFormatContext* format_ = nullptr;  // owned by demuxer_
  AVCodecContext* decoder_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVChannelLayout inLayout_{};  // what resampler_ was made for
  int inFormat_ = -1;
  int inRate_ = 0;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  int stream_ = -1;
  std::vector<int16_t> pending_;
  size_t pendingAt_ = 0;
  int64_t leadFrames_ = 0;  // silence before the first sound, in output frames
  int64_t dropFrames_ = 0;  // sound before the first picture, dropped
  int64_t leadLeft_ = 0;
  int64_t dropLeft_ = 0;
  bool flushed_ = false;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace

bool MovieSoundCodecAllowed(const std::string& codec) {
  return std::find(kAllowedCodecs.begin(), kAllowedCodecs.end(), codec) != kAllowedCodecs.end();
}

MovieSound OpenMovieSound(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  MovieSound sound;
  if (!bytes || bytes->empty() || !LoadAv()) return sound;
  auto source = std::make_unique<FfmpegSound>(std::move(bytes));
  sound.kind = source->Init(sound.codec);
  if (sound.kind == MovieSoundKind::kPlayable) sound.source = std::move(source);
  return sound;
}

}  // namespace tova::platform
