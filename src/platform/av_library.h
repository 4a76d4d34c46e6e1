// The movie decoder's libraries, loaded when the first movie opens rather than with the program:
// they and the hundred-odd libraries they bring in cost start-up time and resident memory that a
// game session without movies never needs. Each function the movie code calls is one row of the
// table below, looked up by name in the library of the version the headers describe.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace tova::platform {

#define TOVA_AV_FUNCTIONS(X)                  \
  X(avutil, av_malloc)                        \
  X(avutil, av_free)                          \
  X(avutil, av_freep)                         \
  X(avutil, av_log_set_level)                 \
  X(avutil, av_rescale_q)                     \
  X(avutil, av_frame_alloc)                   \
  X(avutil, av_frame_free)                    \
  X(avutil, av_frame_unref)                   \
  X(avutil, av_channel_layout_copy)           \
  X(avutil, av_channel_layout_default)        \
  X(avutil, av_channel_layout_compare)        \
  X(avutil, av_channel_layout_uninit)         \
  X(avformat, avio_alloc_context)             \
  X(avformat, avio_context_free)              \
  X(avformat, avformat_alloc_context)         \
  X(avformat, avformat_open_input)            \
  X(avformat, avformat_find_stream_info)      \
  X(avformat, avformat_close_input)           \
  X(avformat, av_find_best_stream)            \
  X(avformat, av_read_frame)                  \
  X(avformat, av_seek_frame)                  \
  X(avcodec, avcodec_find_decoder)            \
  X(avcodec, avcodec_get_name)                \
  X(avcodec, avcodec_alloc_context3)          \
  X(avcodec, avcodec_free_context)            \
  X(avcodec, avcodec_parameters_to_context)   \
  X(avcodec, avcodec_open2)                   \
  X(avcodec, avcodec_send_packet)             \
  X(avcodec, avcodec_receive_frame)           \
  X(avcodec, avcodec_flush_buffers)           \
  X(avcodec, av_packet_alloc)                 \
  X(avcodec, av_packet_free)                  \
  X(avcodec, av_packet_unref)                 \
  X(swscale, sws_getCachedContext)            \
  X(swscale, sws_scale)                       \
  X(swscale, sws_freeContext)                 \
  X(swresample, swr_alloc_set_opts2)          \
  X(swresample, swr_init)                     \
  X(swresample, swr_free)                     \
  X(swresample, swr_get_out_samples)          \
  X(swresample, swr_convert)

struct AvLibrary {
#define TOVA_AV_MEMBER(library, name) decltype(&::name) name = nullptr;
  TOVA_AV_FUNCTIONS(TOVA_AV_MEMBER)
#undef TOVA_AV_MEMBER
};

// Loads the libraries on the first call (later calls only answer): true when every function
// was found. When they are missing, movies do not open and the game plays on without them.
bool LoadAv();

// The loaded functions; only after LoadAv() returned true.
const AvLibrary& av();

}  // namespace tova::platform
