/*
 * Encodes interleaved 16-bit PCM into an in-memory Ogg Vorbis file at variable bit rate. EncodeOgg
 * checks the format first, then initialises an Encoder in stages and sets a flag after each stage,
 * so that the Encoder's destructor releases exactly what was set up on any return path. The three
 * header packets are flushed onto their own pages. Audio is then fed in blocks, and after each
 * block Drain turns the finished analysis blocks into packets and the packets into pages appended
 * to the output.
 */
#include "platform/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tova::platform {

namespace {

// An Ogg page is its header bytes followed by its body bytes, so the output is simply their
// concatenation.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder state, released in one place whatever path the encoding takes.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Set only once dsp and block are initialised, and streaming only once stream is, so the
  // destructor never clears state that was never set up.
  bool analysing = false;
  bool streaming = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // Clears in the reverse order of setup; info and comment are always cleared because the
  // constructor initialises them.
  ~Encoder() {
    if (streaming) ogg_stream_clear(&stream);
    if (analysing) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }

  // Moves every finished block through the packet stream into out.
  void Drain(std::vector<uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    // Block-out returns 1 while a full analysis block is ready; each packet may or may not
    // complete a page, and pageout hands over only complete pages.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  }
};

constexpr int kBlockFrames = 4096;

}  // namespace

std::optional<std::vector<uint8_t>> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate,
                                              float quality, std::string* error) {
  // Error may be null, in which case only the empty result reports the failure.
  auto fail = [&](const char* why) -> std::optional<std::vector<uint8_t>> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  if (channels < 1 || channels > 8) return fail("channel count must be 1 to 8");
  if (rate < 1000 || rate > 192000) return fail("sample rate must be 1000 to 192000 Hz");
  if (quality < -0.1f || quality > 1.0f) return fail("quality must be -0.1 to 1.0");

  Encoder encoder;
  // A nonzero result means the library has no mode for this rate, channel count and quality; the
  // destructor still clears info and comment.
  if (vorbis_encode_init_vbr(&encoder.info, channels, rate, quality) != 0) {
    return fail("the encoder does not support this rate and channel count");
  }
  vorbis_comment_add_tag(&encoder.comment, "ENCODER", "tova-tool");
  vorbis_analysis_init(&encoder.dsp, &encoder.info);
  vorbis_block_init(&encoder.dsp, &encoder.block);
  encoder.analysing = true;
  // A fixed serial number: the same input gives the same file.
  ogg_stream_init(&encoder.stream, 0x746F7661);
  encoder.streaming = true;

  std::vector<uint8_t> out;
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&encoder.stream, &header);
  ogg_stream_packetin(&encoder.stream, &commentPacket);
  ogg_stream_packetin(&encoder.stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&encoder.stream, &page) != 0) Append(out, page);

  // A trailing partial frame is dropped: 5 samples with 2 channels give 2 frames.
  const size_t frames = samples.size() / channels;
  for (size_t at = 0; at < frames; at += kBlockFrames) {
    // For 10000 frames the blocks are 4096, 4096 and 1808 frames.
    const int count = static_cast<int>(std::min<size_t>(kBlockFrames, frames - at));
    float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
    for (int i = 0; i < count; ++i) {
      // The library's buffer is planar, one array per channel; dividing by 32768 maps -32768 to
      // -1.0 and 32767 to just under 1.0.
      for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(at + i) * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&encoder.dsp, count);
    encoder.Drain(out);
  }
  // Writing zero frames marks the end, so Drain emits the last packets with the end-of-stream
  // flag, and the flush forces out the final partial page.
  vorbis_analysis_wrote(&encoder.dsp, 0);  // end of stream
  encoder.Drain(out);
  while (ogg_stream_flush(&encoder.stream, &page) != 0) Append(out, page);
  return out;
}

}  // namespace tova::platform
