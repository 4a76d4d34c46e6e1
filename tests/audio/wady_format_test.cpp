// The WADY header checks and the decoder: codes, wraps, stereo order and the silenced pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/wady.h"
#include "platform/files.h"

namespace tova {
namespace {

TEST(WadySteps, RiseToAThousandThenMirrorBelowZero) {
  // 128 entries: 64 through 127 are the negatives of 0 through 63.
  const WadyStepTable& t = WadySteps();
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[7], 15);
  EXPECT_EQ(t[41], 255);
  EXPECT_EQ(t[63], 1000);
  EXPECT_EQ(t[64], 0);
  for (int k = 1; k < 64; ++k) EXPECT_EQ(t[64 + k], -t[k]) << k;
  for (int k = 1; k < 64; ++k) EXPECT_GT(t[k], t[k - 1]) << k;
}

struct MonoCase {
  const char* what;
  int16_t predictor;
  int scale;
  uint8_t code;
  int16_t expected;
};

TEST(DecodeWady, MonoCodes) {
  // Codes below 0x80 add table[code] × scale to the predictor, wrapping as int16, e.g. 32000 +
  // 1000 × 10 = 42000, which wraps to −23536. Codes from 0x80 up take the low seven bits as a
  // signed number times 512: 0xBF is 63 × 512 = 32256, 0xC0 is −64 × 512, and 0xFF is −512.
  const MonoCase cases[] = {
      {"0x40 leaves the predictor", 1234, 9, 0x40, 1234},
      {"0x00 leaves the predictor", -77, 9, 0x00, -77},
      {"0x80 sets 0", 1234, 9, 0x80, 0},
      {"0xBF sets the highest literal", 0, 1, 0xBF, 32256},
      {"0xC0 sets the lowest literal", 0, 1, 0xC0, -32768},
      {"0xFF sets -512", 5, 1, 0xFF, -512},
      {"0x81 sets 512", 5, 1, 0x81, 512},
      {"step up times the scale", 100, 3, 0x07, 100 + 15 * 3},
      {"step down times the scale", 100, 3, 0x47, 100 - 15 * 3},  // 0x47 = 64 + 7
      {"step up wraps past 32767", 32000, 10, 0x3F, -23536},
      {"step down wraps past -32768", -32000, 255, 0x7F, -24856},
  };
  for (const MonoCase& c : cases) {
    // right is set to 99 and out to 7 so the checks show which values the call writes.
    int16_t left = c.predictor, right = 99;
    int16_t out = 7;
    DecodeWady(&c.code, &out, 1, c.scale, left, right, 1, false);
    EXPECT_EQ(out, c.expected) << c.what;
    EXPECT_EQ(left, c.expected) << c.what;
    EXPECT_EQ(right, 99) << c.what << ": mono leaves the right predictor";
  }
}

TEST(DecodeWady, StereoInterleavesLeftThenRight) {
  // Frames decode left byte first. 0x81 and 0xFF are the literals 512 and −512. 0x01 and 0x41 are
  // steps of ±2 × 100, giving 712 and −712. 0x40 holds 712, and 0x80 sets the right predictor to
  // 0.
  const uint8_t codes[] = {0x81, 0xFF, 0x01, 0x41, 0x40, 0x80};
  int16_t out[6] = {};
  int16_t left = 0, right = 0;
  DecodeWady(codes, out, 3, 100, left, right, 2, false);
  const int16_t expected[6] = {512, -512, 712, -712, 712, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expected[i]) << i;
  EXPECT_EQ(left, 712);
  EXPECT_EQ(right, 0);
}

TEST(DecodeWady, SilencedOutputStillAdvancesThePredictors) {
  // 0x82 and 0x84 are the literals 1024 and 2048; each 0x01 then adds 2 × 10.
  const uint8_t codes[] = {0x82, 0x84, 0x01, 0x01};
  int16_t out[4] = {1, 1, 1, 1};
  int16_t left = 0, right = 0;
  DecodeWady(codes, out, 2, 10, left, right, 2, true);
  for (int16_t s : out) EXPECT_EQ(s, 0);
  EXPECT_EQ(left, 1024 + 20);
  EXPECT_EQ(right, 2048 + 20);
}

// Every data byte is 0x40, the zero step; the header is written over the first kWadyHeaderSize
// bytes.
std::vector<uint8_t> ValidFile(uint16_t channels, uint32_t rate, uint32_t dataSize, uint32_t loopStart) {
  WadyHeader h;
  h.scale = 3;
  h.channels = channels;
  h.rate = rate;
  h.dataSize = dataSize;
  h.loopStart = loopStart;
  h.loopLeft = -300;
  h.loopRight = 400;
  std::vector<uint8_t> bytes(kWadyHeaderSize + dataSize, 0x40);
  WriteWadyHeader(h, bytes.data());
  return bytes;
}

TEST(WadyHeader, WrittenHeaderReadsBack) {
  auto bytes = ValidFile(2, 44100, 1000, 500);
  WadyHeader h;
  ASSERT_EQ(ParseWadyHeader(bytes.data(), bytes.size(), bytes.size(), h), WadyHeaderError::kNone);
  EXPECT_EQ(h.scale, 3);
  EXPECT_EQ(h.channels, 2);
  EXPECT_EQ(h.rate, 44100u);
  EXPECT_EQ(h.dataSize, 1000u);
  EXPECT_EQ(h.loopStart, 500u);
  EXPECT_EQ(h.loopLeft, -300);
  EXPECT_EQ(h.loopRight, 400);
  // 44100 × 2 channels × 2 bytes.
  EXPECT_EQ(h.formatBytesPerSecond, 176400u);
  // Frames is dataSize divided by channels: 1000 / 2.
  EXPECT_EQ(h.Frames(), 500u);
}

TEST(WadyHeader, LimitsAreAtTheirEdges) {
  struct Case {
    uint16_t channels;
    uint32_t rate;
    uint32_t dataSize;
    uint32_t loopStart;
    WadyHeaderError expected;
  };
  // The loop start must be below dataSize: 10 of 10 is refused, while 8 for stereo and 9 for mono
  // pass.
  const Case cases[] = {
      {1, 88200, 10, 9, WadyHeaderError::kNone},     // mono may use the whole buffer rate
      {1, 88201, 10, 0, WadyHeaderError::kRate},
      {2, 44100, 10, 8, WadyHeaderError::kNone},
      {2, 44101, 10, 0, WadyHeaderError::kRate},
      {2, 44100, 10, 10, WadyHeaderError::kLoopStart},
      {1, 8000, 1, 0, WadyHeaderError::kNone},
  };
  for (const Case& c : cases) {
    auto bytes = ValidFile(c.channels, c.rate, c.dataSize, c.loopStart);
    WadyHeader h;
    EXPECT_EQ(ParseWadyHeader(bytes.data(), bytes.size(), bytes.size(), h), c.expected)
        << c.channels << " x " << c.rate << " N " << c.dataSize << " L " << c.loopStart;
  }
  // The entry bounds the data, not the buffer: one byte short of the entry is refused.
  auto bytes = ValidFile(1, 8000, 100, 0);
  WadyHeader h;
  // The third argument is the entry size. The header's dataSize of 100 no longer fits in it,
  // though it fits in the buffer.
  EXPECT_EQ(ParseWadyHeader(bytes.data(), bytes.size(), bytes.size() - 1, h), WadyHeaderError::kDataSize);
}

TEST(WadyHeader, MalformedFilesAreRefused) {
  // Every file in this folder must be refused, for any reason.
  const std::string folder = std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/wady";
  auto names = platform::ListDirectory(folder);
  // An empty folder would pass the loop below without a single check.
  ASSERT_FALSE(names.empty()) << folder;
  for (const std::string& name : names) {
    auto bytes = platform::ReadWholeFile(folder + "/" + name);
    ASSERT_TRUE(bytes) << name;
    WadyHeader h;
    EXPECT_NE(ParseWadyHeader(bytes->data(), bytes->size(), bytes->size(), h), WadyHeaderError::kNone) << name;
  }
}

}  // namespace
}  // namespace tova
