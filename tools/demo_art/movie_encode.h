// Small movies with sound, encoded in memory with ffmpeg's libraries: flat-coloured MPEG-1
// pictures and a 16-bit stereo sound track, muxed into the container named. Used by the demo's
// art tool for its movie and by the tests for movies of every kind they need. Deterministic:
// one encoder thread, no time stamps from the clock.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

namespace demo_art {

struct MovieSpec {
  int width = 320, height = 240, fps = 25;
  int keyframeEvery = 12;
  int bitRate = 600000;
  struct Colour {
    uint8_t y, u, v;
  };
  std::vector<Colour> frames;          // one flat colour per picture
  std::vector<int16_t> sound;          // stereo, interleaved, at 44.1 kHz; empty: no sound track
  AVCodecID soundCodec = AV_CODEC_ID_MP2;
  int soundDelayMs = 0;                // the sound track's time stamps start this much after the pictures'
  const char* container = "mpeg";      // an MPEG program stream
};

namespace movie_detail {

struct Track {
  AVStream* stream = nullptr;
  AVCodecContext* encoder = nullptr;
};

inline bool OpenTrack(AVFormatContext* format, Track& track, const AVCodec* codec) {
  track.stream = avformat_new_stream(format, nullptr);
  if (track.stream == nullptr) return false;
  if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) track.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(track.encoder, codec, nullptr) < 0) return false;
  if (avcodec_parameters_from_context(track.stream->codecpar, track.encoder) < 0) return false;
  track.stream->time_base = track.encoder->time_base;
  return true;
}

inline void Drain(AVFormatContext* format, Track& track, AVPacket* packet) {
  while (avcodec_receive_packet(track.encoder, packet) == 0) {
    av_packet_rescale_ts(packet, track.encoder->time_base, track.stream->time_base);
    packet->stream_index = track.stream->index;
    av_interleaved_write_frame(format, packet);
  }
}

}  // namespace movie_detail

// The movie's bytes; empty when an encoder or the container is missing.
inline std::vector<uint8_t> EncodeMovie(const MovieSpec& spec) {
  using namespace movie_detail;
  std::vector<uint8_t> out;
  av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* format = nullptr;
  if (avformat_alloc_output_context2(&format, nullptr, spec.container, nullptr) < 0) return out;
  Track video, audio;
  const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
  const AVCodec* audioCodec = spec.sound.empty() ? nullptr : avcodec_find_encoder(spec.soundCodec);
  bool ok = videoCodec != nullptr && (spec.sound.empty() || audioCodec != nullptr);
  if (ok) {
    video.encoder = avcodec_alloc_context3(videoCodec);
    video.encoder->width = spec.width;
    video.encoder->height = spec.height;
    video.encoder->time_base = AVRational{1, spec.fps};
    video.encoder->framerate = AVRational{spec.fps, 1};
    video.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    video.encoder->gop_size = spec.keyframeEvery;
    video.encoder->bit_rate = spec.bitRate;
    video.encoder->thread_count = 1;
    ok = OpenTrack(format, video, videoCodec);
  }
  if (ok && audioCodec != nullptr) {
    audio.encoder = avcodec_alloc_context3(audioCodec);
    audio.encoder->sample_rate = 44100;
    audio.encoder->time_base = AVRational{1, 44100};
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&audio.encoder->ch_layout, &stereo);
    audio.encoder->sample_fmt = audioCodec->sample_fmts != nullptr ? audioCodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    audio.encoder->bit_rate = 160000;
    audio.encoder->thread_count = 1;
    audio.encoder->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    ok = OpenTrack(format, audio, audioCodec);
  }
  if (ok) ok = avio_open_dyn_buf(&format->pb) >= 0 && avformat_write_header(format, nullptr) >= 0;
  AVFrame* picture = av_frame_alloc();
  AVFrame* samples = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  if (ok) {
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = spec.width;
    picture->height = spec.height;
    ok = av_frame_get_buffer(picture, 0) >= 0;
  }
  const int64_t soundFrames = static_cast<int64_t>(spec.sound.size() / 2);
  int64_t soundAt = 0;
  // Sound up to `until` frames, in the encoder's frame size (the last one padded with silence).
  auto writeSound = [&](int64_t until) {
    if (audio.encoder == nullptr) return;
    const int size = audio.encoder->frame_size > 0 ? audio.encoder->frame_size : 1024;
    while (ok && soundAt < std::min(until, soundFrames)) {
      av_frame_unref(samples);
      samples->format = audio.encoder->sample_fmt;
      samples->nb_samples = size;
      samples->sample_rate = 44100;
      av_channel_layout_copy(&samples->ch_layout, &audio.encoder->ch_layout);
      ok = av_frame_get_buffer(samples, 0) >= 0;
      if (!ok) return;
      const bool planar = av_sample_fmt_is_planar(audio.encoder->sample_fmt) != 0;
      const bool floats = audio.encoder->sample_fmt == AV_SAMPLE_FMT_FLTP || audio.encoder->sample_fmt == AV_SAMPLE_FMT_FLT;
      for (int i = 0; i < size; ++i) {
        for (int c = 0; c < 2; ++c) {
          const int64_t at = soundAt + i;
          const int16_t value = at < soundFrames ? spec.sound[static_cast<size_t>(at) * 2 + c] : 0;
          const int index = planar ? i : i * 2 + c;
          uint8_t* plane = samples->data[planar ? c : 0];
          if (floats) {
            reinterpret_cast<float*>(plane)[index] = static_cast<float>(value) / 32768.0f;
          } else if (audio.encoder->sample_fmt == AV_SAMPLE_FMT_S32 || audio.encoder->sample_fmt == AV_SAMPLE_FMT_S32P) {
            reinterpret_cast<int32_t*>(plane)[index] = static_cast<int32_t>(value) * 65536;
          } else {
            reinterpret_cast<int16_t*>(plane)[index] = value;
          }
        }
      }
      samples->pts = soundAt + static_cast<int64_t>(spec.soundDelayMs) * 44100 / 1000;
      soundAt += size;
      ok = avcodec_send_frame(audio.encoder, samples) >= 0;
      Drain(format, audio, packet);
    }
  };
  for (size_t i = 0; ok && i < spec.frames.size(); ++i) {
    writeSound(static_cast<int64_t>(i) * 44100 / spec.fps);
    av_frame_make_writable(picture);
    const uint8_t values[3] = {spec.frames[i].y, spec.frames[i].u, spec.frames[i].v};
    for (int plane = 0; plane < 3; ++plane) {
      const int rows = plane == 0 ? spec.height : spec.height / 2;
      for (int y = 0; y < rows; ++y) {
        std::fill_n(picture->data[plane] + y * picture->linesize[plane], plane == 0 ? spec.width : spec.width / 2, values[plane]);
      }
    }
    picture->pts = static_cast<int64_t>(i);
    ok = avcodec_send_frame(video.encoder, picture) >= 0;
    Drain(format, video, packet);
  }
  writeSound(soundFrames);
  if (ok) {
    avcodec_send_frame(video.encoder, nullptr);
    Drain(format, video, packet);
    if (audio.encoder != nullptr) {
      avcodec_send_frame(audio.encoder, nullptr);
      Drain(format, audio, packet);
    }
    av_write_trailer(format);
  }
  if (format->pb != nullptr) {
    uint8_t* buffer = nullptr;
    const int size = avio_close_dyn_buf(format->pb, &buffer);
    if (ok && size > 0) out.assign(buffer, buffer + size);
    av_free(buffer);
    format->pb = nullptr;
  }
  av_packet_free(&packet);
  av_frame_free(&samples);
  av_frame_free(&picture);
  avcodec_free_context(&audio.encoder);
  avcodec_free_context(&video.encoder);
  avformat_free_context(format);
  return out;
}

}  // namespace demo_art
