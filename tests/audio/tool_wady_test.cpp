// tova-tool wady encode and decode, run as the author runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "audio/wady.h"
#include "platform/files.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova {
namespace {

using test::RunProcess;
using test::ToolPath;

// Appends the lowest `bytes` bytes of v, least significant first, and drops the higher bits. For
// example, Put(out, 0x01020304, 2) appends 04 03.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// A WAV file of `bits`-bit integer PCM (or 32-bit float with format 3) holding `samples`.
std::vector<uint8_t> Wav(int channels, int rate, int bits, int format, const std::vector<int16_t>& samples) {
  // Holds the encoded sample bytes. They are built first so the RIFF and data chunk sizes below
  // can be taken from data.size().
  std::vector<uint8_t> data;
  for (int16_t s : samples) {
    if (format == 3) {
      // Dividing by 32768 maps -32768 to -1.0 and every other sample into (-1, 1). The float's bit
      // pattern is then copied into an integer so Put can write its four bytes.
      float f = float(s) / 32768.0f;
      uint32_t raw;
      std::memcpy(&raw, &f, 4);
      Put(data, raw, 4);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned, so the high byte is offset by 128: -32768 becomes 0 and 0
      // becomes 128. The low byte is dropped, which loses nothing because Tone clears it.
      data.push_back(uint8_t((s >> 8) + 128));
    } else {
      // Shifts the 16-bit sample into the top of the wider word: by 8 for 24-bit and by 16 for
      // 32-bit. Only bits / 8 bytes are written.
      Put(data, uint32_t(int32_t(s) << (bits - 16)), bits / 8);
    }
  }
  std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
  Put(out, uint32_t(4 + 8 + 16 + 8 + 4 + data.size()), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  Put(out, uint32_t(format), 2);
  Put(out, uint32_t(channels), 2);
  Put(out, uint32_t(rate), 4);
  // Byte rate is rate × channels × bytes per sample, e.g. 12000 × 2 × 2 = 48000 for 16-bit stereo.
  // The next field, the block align, is one frame's bytes.
  Put(out, uint32_t(rate * channels * bits / 8), 4);
  Put(out, uint32_t(channels * bits / 8), 2);
  Put(out, uint32_t(bits), 2);
  out.insert(out.end(), {'L', 'I', 'S', 'T'});  // a chunk to skip, odd-sized and padded
  // The LIST size is declared as 3, and the fourth byte written below is the pad byte. A reader
  // must skip that pad byte to find the data chunk.
  Put(out, 3, 4);
  out.insert(out.end(), {'a', 'b', 'c', 0});
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, uint32_t(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// A sine of amplitude 12000 stepping 0.05 radians per sample, with the low 8 bits cleared.
// Clearing them lets the 8-bit input carry the same values as the others, so every case can be
// compared to one tone.
std::vector<int16_t> Tone(size_t samples) {
  std::vector<int16_t> out(samples);
  for (size_t i = 0; i < samples; ++i) out[i] = int16_t(std::lround(12000 * std::sin(double(i) * 0.05)) & ~0xFF);
  return out;
}

// The samples of a 16-bit WAV written by the tool (44-byte header).
std::vector<int16_t> WavSamples(const std::vector<uint8_t>& file) {
  // Reads every byte after the 44-byte header as an int16_t sample; the sample count is (size −
  // 44) / 2.
  std::vector<int16_t> out((file.size() - 44) / 2);
  std::memcpy(out.data(), file.data() + 44, out.size() * 2);
  return out;
}

class ToolWadyTest : public ::testing::Test {
 protected:
  // Runs the tool binary with args and returns its exit code and its stderr text as err.
  test::ProcessResult Tool(const std::vector<std::string>& args) { return RunProcess(ToolPath(), args); }
  // Each test gets its own temporary folder; File(name) gives a path inside it.
  test::TempFolder folder;
};

TEST_F(ToolWadyTest, EncodeThenDecodeKeepsTheSoundForEveryInputFormat) {
  struct Case {
    int bits, format;
  };
  // Integer PCM (format 1) at 16, 8, 24 and 32 bits, and 32-bit float (format 3).
  const Case cases[] = {{16, 1}, {8, 1}, {24, 1}, {32, 1}, {32, 3}};
  // 12000 interleaved samples, which is 6000 stereo frames, or half a second at 12000 Hz.
  const std::vector<int16_t> tone = Tone(2 * 6000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + "-bit format " + std::to_string(c.format));
    ASSERT_TRUE(test::WriteBytes(folder.File("in.wav"), Wav(2, 12000, c.bits, c.format, tone)));
    // --loop-start is given in frames. The header stores it in samples, so with two channels 100
    // becomes the 200 checked below.
    auto enc = Tool({"wady", "encode", folder.File("in.wav"), folder.File("M01"), "--loop-start", "100"});
    ASSERT_EQ(enc.exitCode, 0) << enc.err;
    auto dec = Tool({"wady", "decode", folder.File("M01"), folder.File("out.wav")});
    ASSERT_EQ(dec.exitCode, 0) << dec.err;
    auto encoded = platform::ReadWholeFile(folder.File("M01"));
    ASSERT_TRUE(encoded);
    WadyHeader h;
    ASSERT_EQ(ParseWadyHeader(encoded->data(), encoded->size(), encoded->size(), h), WadyHeaderError::kNone);
    EXPECT_EQ(h.channels, 2);
    EXPECT_EQ(h.rate, 12000u);
    EXPECT_EQ(h.loopStart, 200u);
    auto decoded = platform::ReadWholeFile(folder.File("out.wav"));
    ASSERT_TRUE(decoded);
    std::vector<int16_t> samples = WavSamples(*decoded);
    // Decoding must give back exactly as many samples as went in.
    ASSERT_EQ(samples.size(), tone.size());
    double sum = 0;
    for (size_t i = 0; i < tone.size(); ++i) sum += double(samples[i] - tone[i]) * double(samples[i] - tone[i]);
    // The RMS difference must stay under 100 against the tone's amplitude of 12000, whatever the
    // input format.
    EXPECT_LT(std::sqrt(sum / double(tone.size())), 100.0);
  }
}

TEST_F(ToolWadyTest, BadInputsAreClearErrors) {
  std::vector<int16_t> tone = Tone(3 * 100);
  // The first three files trip the channel and rate limits: a stereo file may not exceed 44100 Hz.
  // mono.wav is valid and carries the option errors below.
  ASSERT_TRUE(test::WriteBytes(folder.File("three.wav"), Wav(3, 8000, 16, 1, tone)));
  ASSERT_TRUE(test::WriteBytes(folder.File("fast.wav"), Wav(2, 48000, 16, 1, Tone(200))));
  ASSERT_TRUE(test::WriteBytes(folder.File("mono.wav"), Wav(1, 8000, 16, 1, Tone(200))));
  ASSERT_TRUE(test::WriteBytes(folder.File("text.wav"), {'h', 'e', 'l', 'l', 'o'}));
  std::vector<uint8_t> truncated = Wav(1, 8000, 16, 1, Tone(200));
  // 30 bytes ends inside the 16-byte format body, which runs from byte 20 to byte 36.
  truncated.resize(30);
  ASSERT_TRUE(test::WriteBytes(folder.File("cut.wav"), truncated));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  // Exit code 1 is for bad input or file content and 2 for usage errors. --loop-start 200 equals
  // the 200 frames of mono.wav and is refused, and scale 256 lies outside 0..255.
  const Case cases[] = {
      {{"wady", "encode", folder.File("three.wav"), folder.File("o")}, 1, "mono and stereo"},
      {{"wady", "encode", folder.File("fast.wav"), folder.File("o")}, 1, "sample rate"},
      {{"wady", "encode", folder.File("text.wav"), folder.File("o")}, 1, "not a RIFF WAVE"},
      {{"wady", "encode", folder.File("cut.wav"), folder.File("o")}, 1, "format chunk"},
      {{"wady", "encode", folder.File("mono.wav"), folder.File("o"), "--loop-start", "200"}, 1, "loop start"},
      {{"wady", "encode", folder.File("mono.wav"), folder.File("o"), "--scale", "256"}, 2, "usage"},
      {{"wady", "encode", folder.File("mono.wav"), folder.File("o"), "--loop-start", "-1"}, 2, "usage"},
      {{"wady", "encode", folder.File("missing.wav"), folder.File("o")}, 1, "cannot read"},
      {{"wady", "decode", folder.File("mono.wav"), folder.File("o.wav")}, 1, "not a WADY file"},
      {{"wady", "mix"}, 2, "usage"},
  };
  for (const Case& c : cases) {
    auto run = Tool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[2];
    // The expected message only has to appear somewhere in stderr.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // No failing encode may leave the output file behind.
    EXPECT_FALSE(platform::FileExists(folder.File("o"))) << c.args[2];
  }
}

}  // namespace
}  // namespace tova
