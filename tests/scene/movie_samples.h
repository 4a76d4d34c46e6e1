// Small MPEG-1 movies for the movie tests, encoded in memory with ffmpeg's libraries: solid
// colour frames, one colour per frame.
#pragma once
#include <cstdint>
#include <vector>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace tova::test {

struct MovieColour {
  uint8_t y, u, v;  // one flat colour per frame, in the encoder's YUV
};

// An MPEG program stream of `colours.size()` frames of w x h at `fps`; empty on failure.
inline std::vector<uint8_t> EncodeSolidMovie(const std::vector<MovieColour>& colours, int w, int h, int fps) {
  std::vector<uint8_t> out;
  av_log_set_level(AV_LOG_ERROR);  // the muxer's notes on buffer sizes are of no interest here
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
  AVFormatContext* format = nullptr;
  if (codec == nullptr || avformat_alloc_output_context2(&format, nullptr, "mpeg", nullptr) < 0) return out;
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  encoder->width = w;
  encoder->height = h;
  encoder->time_base = AVRational{1, fps};
  encoder->framerate = AVRational{fps, 1};
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->gop_size = 1;
  encoder->bit_rate = 400000;
  encoder->thread_count = 1;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  bool ok = avcodec_open2(encoder, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
  if (ok) {
    stream->time_base = encoder->time_base;
    ok = avio_open_dyn_buf(&format->pb) >= 0 && avformat_write_header(format, nullptr) >= 0;
  }
  auto drain = [&] {
    while (avcodec_receive_packet(encoder, packet) == 0) {
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(format, packet);
    }
  };
  if (ok) {
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = w;
    frame->height = h;
    ok = av_frame_get_buffer(frame, 0) >= 0;
    for (size_t i = 0; ok && i < colours.size(); ++i) {
      av_frame_make_writable(frame);
      const uint8_t values[3] = {colours[i].y, colours[i].u, colours[i].v};
      for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? h : h / 2;
        for (int y = 0; y < rows; ++y) {
          std::fill_n(frame->data[plane] + y * frame->linesize[plane], plane == 0 ? w : w / 2, values[plane]);
        }
      }
      frame->pts = static_cast<int64_t>(i);
      ok = avcodec_send_frame(encoder, frame) >= 0;
      drain();
    }
    avcodec_send_frame(encoder, nullptr);
    drain();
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
  av_frame_free(&frame);
  avcodec_free_context(&encoder);
  avformat_free_context(format);
  return out;
}

}  // namespace tova::test
