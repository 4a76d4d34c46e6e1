// The packed picture decoder on small hand-made streams, stage by stage, and the packer's
// round trip over varied pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "archive/packed_picture.h"
#include "archive/packed_picture_encode.h"
#include "picture_samples.h"

namespace tova {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Repeat(uint8_t value, size_t count) { return Bytes(count, value); }
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct LzCase {
  const char* name;
  Bytes in;
  Bytes expected;
};

// Each flag byte governs the next eight items, high bit first: a clear bit is one literal byte, a
// set bit a code. Medium codes, 0x80 to 0xBF, take one more byte n and copy (n & 15) + 3 bytes, so
// 0x80 0x23 copies 6 from 3 back and 0x81 0x2F copies 18 from 19 back. Long codes, 0xC0 up, take
// two more bytes b and g: C0 00 is distance 1 and C1 00 distance 257, and g copies g + 3 bytes,
// except that 0xFD, 0xFE and 0xFF copy 256, 1024 and 4096.
TEST(PackedLzStage, DecodesEveryCodeForm) {
  // One run code, 0x2B, carries these nineteen literals: (0x2B >> 2) + 9 = 19.
  Bytes nineteen = Text("abcdefghijklmnopqrs");
  // Forty bytes fill the longest literal run, 0x7F: (0x7F >> 2) + 9 = 40.
  Bytes forty = Concat({Text("0123456789abcdefghijklmnopqrstuvwxyzABCD")});
  // Codes below 0x80 whose low two bits are 3 are literal runs of (c >> 2) + 9 bytes; other codes
  // below 0x80 copy (c & 3) + 2 bytes from (c >> 2) + 1 back, so 0x02 copies 4 from 1 back and
  // 0x7E copies 4 from 32 back.
  const LzCase cases[] = {
      {"flag-0 items copy their bytes", {0x00, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"second group starts after eight items",
       {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 9},
       {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"short match distance 1 length 4 after 0x41", {0x40, 0x41, 0x02}, Repeat(0x41, 5)},
      {"short match distance 3 length 2", {0x10, 'x', 'y', 'z', 0x08}, Text("xyzxy")},
      {"short match distance 32", Concat({{0x00}, Text("abcdefgh"), {0x00}, Text("ijklmnop"), {0x00},
                                          Text("qrstuvwx"), {0x00}, Text("yz012345"), {0x80, 0x7E}}),
       Text("abcdefghijklmnopqrstuvwxyz012345abcd")},
      {"literal run of 9", Concat({{0x80, 0x03}, Text("123456789")}), Text("123456789")},
      {"literal run of 40", Concat({{0x80, 0x7F}, forty}), forty},
      {"medium match repeats a pattern", {0x10, 'A', 'B', 'C', 0x80, 0x23}, Text("ABCABCABC")},
      {"medium match of length 18 at distance 19",
       Concat({{0xC0, 0x2B}, nineteen, {0x81, 0x2F}}),
       Concat({nineteen, Text("abcdefghijklmnopqr")})},
      {"long match g + 3", {0x40, 'q', 0xC0, 0x00, 0x00}, Repeat('q', 4)},
      {"long match of 255", {0x40, 'q', 0xC0, 0x00, 0xFC}, Repeat('q', 256)},
      {"long match with 0xFD copies exactly 256", {0x40, 0x7A, 0xC0, 0x00, 0xFD}, Repeat(0x7A, 257)},
      {"long match with 0xFE copies 1024", {0x40, 7, 0xC0, 0x00, 0xFE}, Repeat(7, 1025)},
      {"long match with 0xFF copies 4096", {0x40, 7, 0xC0, 0x00, 0xFF}, Repeat(7, 4097)},
      {"long match distance from both bytes", {0x30, 'b', 'a', 0xC0, 0x00, 0xFC, 0xC1, 0x00, 0x00},
       Concat({Text("b"), Repeat('a', 256), Text("baa")})},
      {"last item's excess is dropped", {0x40, 'A', 0x02}, Text("AAA")},
  };
  // The output buffer is sized from expected, so its length also sets where decoding stops; the
  // last case asks for 4 bytes with room for 2.
  for (const LzCase& c : cases) {
    // Prefilling with 0xEE makes any byte the decoder leaves unwritten show up as a mismatch.
    Bytes out(c.expected.size(), 0xEE);
    EXPECT_TRUE(DecodeLzStage(c.in.data(), c.in.size(), out.data(), out.size())) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

// Builds LZ streams item by item, keeping the flag bytes.
class LzStream {
 public:
  // A literal item: a clear flag bit followed by the byte itself.
  LzStream& Literal(uint8_t b) {
    Item(false);
    bytes_.push_back(b);
    return *this;
  }
  // A code item: sets this item's flag bit and appends the code bytes as given, so the caller
  // picks the form.
  LzStream& Code(std::initializer_list<uint8_t> code) {
    Item(true);
    bytes_.insert(bytes_.end(), code);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  // Opens a new zero flag byte before every eighth item and remembers its index, so later codes in
  // the group can set their bits; bit 0x80 belongs to the group's first item.
  void Item(bool code) {
    if (count_ % 8 == 0) {
      flagAt_ = bytes_.size();
      bytes_.push_back(0);
    }
    if (code) bytes_[flagAt_] |= static_cast<uint8_t>(0x80 >> (count_ % 8));
    ++count_;
  }
  Bytes bytes_;
  // Index in bytes_ of the current group's flag byte.
  size_t flagAt_ = 0;
  // Items written so far; count_ % 8 is the item's place in its group.
  size_t count_ = 0;
};

TEST(PackedLzStage, LongOutputsTakeTheFastPath) {
  // Enough output for the unchecked loop: a literal and a 4096-byte run, forty times.
  LzStream stream;
  Bytes expected;
  for (int i = 0; i < 40; ++i) {
    // C0 00 FF is a long match at distance 1 of 4096 bytes, so each literal becomes 4097 copies of
    // itself, 40 × 4097 = 163880 bytes in all.
    stream.Literal(static_cast<uint8_t>(i)).Code({0xC0, 0x00, 0xFF});
    expected.insert(expected.end(), 4097, static_cast<uint8_t>(i));
  }
  // Overlapping copies at every distance from 1 to 20, each 103 bytes long.
  for (uint8_t d = 1; d <= 20; ++d) {
    for (int k = 0; k < 8; ++k) {
      stream.Literal(static_cast<uint8_t>(d * 8 + k));
      expected.push_back(static_cast<uint8_t>(d * 8 + k));
    }
    // Second byte d - 1 gives distance d, and g = 100 copies 103 bytes; with d far below 103 the
    // copy reads bytes it has just written.
    stream.Code({0xC0, static_cast<uint8_t>(d - 1), 100});
    // Building expected one byte at a time from d back reproduces that overlap exactly, e.g. d = 2
    // alternates the last two literals.
    for (int k = 0; k < 103; ++k) expected.push_back(expected[expected.size() - d]);
  }
  Bytes out(expected.size());
  const Bytes& in = stream.bytes();
  ASSERT_TRUE(DecodeLzStage(in.data(), in.size(), out.data(), out.size()));
  EXPECT_EQ(out, expected);
}

TEST(PackedLzStage, RefusesStreamsThatLeaveTheirBuffers) {
  // Every stream needs a byte it lacks or a distance reaching before the output: {0x80, 0x00} is a
  // code with nothing written yet, and 0x04 asks for distance 2 after one byte.
  const struct {
    const char* name;
    Bytes in;
    size_t outSize;
  } cases[] = {
      {"input ends before the output is full", {0x00, 1, 2}, 4},
      {"no flag byte at all", {}, 1},
      {"match before the start", {0x80, 0x00}, 2},
      {"distance past the bytes written", {0x40, 'a', 0x04}, 4},
      {"medium code without its second byte", {0x40, 'a', 0x80}, 4},
      {"long code without its length byte", {0x40, 'a', 0xC0, 0x00}, 4},
      {"literal run cut short", {0x80, 0x03, 1, 2, 3}, 9},
  };
  for (const auto& c : cases) {
    Bytes out(c.outSize);
    EXPECT_FALSE(DecodeLzStage(c.in.data(), c.in.size(), out.data(), out.size())) << c.name;
  }
}

TEST(PackedRunLengthStage, CopiesAndRepeatsElements) {
  // A control byte below 0x80 copies c + 1 bytes; 0x80, 0xA0, 0xC0 and 0xE0 select elements of 1,
  // 2, 3 and 4 bytes, repeated (low five bits of c << 8) + next byte + 1 times, so 0x81 0x00 gives
  // 257 and 0x9F 0xFF gives 8192.
  const LzCase cases[] = {
      {"copy of three bytes", {0x02, 'a', 'b', 'c'}, Text("abc")},
      {"element of 1 byte", {0x80, 0x04, 'z'}, Text("zzzzz")},
      {"element of 2 bytes", {0xA0, 0x02, 'a', 'b'}, Text("ababab")},
      {"element of 3 bytes written count times", {0xC0, 0x03, 'x', 'y', 'z'}, Text("xyzxyzxyzxyz")},
      {"element of 4 bytes", {0xE0, 0x01, 1, 2, 3, 4}, {1, 2, 3, 4, 1, 2, 3, 4}},
      {"count uses the low five bits of c", {0x81, 0x00, 9}, Repeat(9, 257)},
      {"largest count", {0x9F, 0xFF, 5}, Repeat(5, 8192)},
      {"run clipped to whole elements, then a copy", {0xC0, 0x03, 'x', 'y', 'z', 0x00, 'w'}, Text("xyzxyzxyzw")},
      {"copy clipped at the end", {0x03, 'a', 'b', 'c', 'd'}, Text("ab")},
  };
  for (const LzCase& c : cases) {
    // The 3-byte element repeated four times asks 12 bytes of a 10-byte output but gets only 9,
    // three whole elements, leaving room for the copy of 'w'.
    Bytes out(c.expected.size(), 0xEE);
    EXPECT_TRUE(DecodeRunLengthStage(c.in.data(), c.in.size(), out.data(), out.size())) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
  Bytes out(8);
  // Each stream runs out: a 6-byte copy with 2 bytes, a run with no count, a 4-byte element with 2
  // bytes, and a single 1-byte element that leaves 7 of 8 output bytes with no input.
  const Bytes cut[] = {{0x05, 1, 2}, {0xE0}, {0xE0, 0x01, 1, 2}, {0x80, 0x00, 1}};
  for (const Bytes& in : cut) EXPECT_FALSE(DecodeRunLengthStage(in.data(), in.size(), out.data(), out.size()));
}

TEST(PackedChannelDelta, RunningSumPerChannelWrapsAt256) {
  // After undoing, pixel i holds i + 1 in blue, red and alpha and i + 5 in green, cast to a byte,
  // so pixel 255 wraps back to 0 in blue.
  Bytes bytes(300 * 4, 1);
  bytes[1] = 5;  // the green channel starts from 5
  UndoChannelDelta(bytes.data(), bytes.size());
  for (size_t i = 0; i < 300; ++i) {
    EXPECT_EQ(bytes[i * 4 + 0], static_cast<uint8_t>(i + 1)) << i;
    EXPECT_EQ(bytes[i * 4 + 1], static_cast<uint8_t>(i + 5)) << i;
    EXPECT_EQ(bytes[i * 4 + 3], static_cast<uint8_t>(i + 1)) << i;
  }
  // Odd lengths finish in the byte loop with the right channel.
  for (size_t size : {4u, 12u, 20u, 36u}) {
    Bytes ramp(size, 3);
    UndoChannelDelta(ramp.data(), ramp.size());
    // Byte i belongs to pixel i / 4, so its sum is 3 × (i / 4 + 1); byte 9 of 12 gives 9.
    for (size_t i = 0; i < size; ++i) EXPECT_EQ(ramp[i], 3 * (i / 4 + 1)) << size << " " << i;
  }
}

// Header and data back to back; dataLength always matches data's size, and the default lzLength of
// 0 serves the stage-0 files whose LZ output is the pixel data.
Bytes PackedFile(uint8_t stages, uint8_t bpp, uint16_t w, uint16_t h, const Bytes& data, uint32_t lzLength = 0) {
  PackedHeader header;
  header.stages = stages;
  header.bytesPerPixel = bpp;
  header.dataLength = static_cast<uint32_t>(data.size());
  header.lzLength = lzLength;
  header.width = w;
  header.height = h;
  Bytes out(kPackedHeaderSize);
  WritePackedHeader(header, out.data());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(PackedPicture, DecodesEachStageCombination) {
  // Flags 0: the LZ output is the pixel data itself.
  Bytes plain = PackedFile(0, 4, 2, 1, {0x00, 1, 2, 3, 4, 5, 6, 7, 8});
  auto picture = DecodePackedPicture(plain.data(), plain.size());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 2);
  EXPECT_EQ(picture->height, 1);
  EXPECT_EQ(picture->bgra, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

  // Run-length after LZ: the LZ stage yields the 6-byte run code, the run fills 3 x 2 pixels.
  Bytes runs = PackedFile(kStageRunLength, 4, 3, 2, {0x00, 0xE0, 0x05, 10, 20, 30, 255}, 6);
  picture = DecodePackedPicture(runs.data(), runs.size());
  ASSERT_TRUE(picture);
  // Byte 2 of each pixel is the element's third byte, 30.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(picture->bgra[i * 4 + 2], 30);

  // All three: a run of (1, 1, 1, 1) pixels becomes a ramp in every channel.
  Bytes all = PackedFile(kStageRunLength | kStageDelta, 4, 300, 1, {0x00, 0xE1, 0x2B, 1, 1, 1, 1}, 6);
  picture = DecodePackedPicture(all.data(), all.size());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bgra[299 * 4], static_cast<uint8_t>(300));
}

TEST(PackedPicture, DecodesRunStagesOfSingleElementRuns) {
  // Every byte its own run of one 1-byte element: the run stage is three times the picture, the
  // longest a run stage can be for what it writes.
  const int w = 200, h = 200;
  Bytes pixels(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
  Bytes runs;
  // Each byte becomes 80 00 b, a 1-byte element written once, giving 480000 run bytes for 160000
  // picture bytes.
  for (uint8_t b : pixels) runs.insert(runs.end(), {0x80, 0x00, b});
  Bytes lz = EncodeLzStage(runs.data(), runs.size(), 4);
  // lzLength tells the decoder how long the LZ output, here the run stage, must be.
  Bytes file = PackedFile(kStageRunLength, 4, w, h, lz, static_cast<uint32_t>(runs.size()));
  auto picture = DecodePackedPicture(file.data(), file.size());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bgra, pixels);
}

TEST(PackedPicture, RefusesUnusableHeaders) {
  Bytes pixels = {0x00, 1, 2, 3, 4, 5, 6, 7, 8};
  Bytes good = PackedFile(0, 4, 2, 1, pixels);
  ASSERT_TRUE(DecodePackedPicture(good.data(), good.size()));
  Bytes lengthPastEnd = good;
  // Raising header byte 4 to 200 puts the stored data length past the end of the file.
  lengthPastEnd[4] = 200;
  // lzLength 0xFFFFFF is far more than nine LZ bytes can yield.
  Bytes bigRunStage = PackedFile(kStageRunLength, 4, 2, 1, pixels, 0xFFFFFF);
  // The nine-byte stream decodes to 8 bytes, so 4000 × 4000 pixels, 64000000 bytes, and 3 × 1
  // pixels, 12 bytes, are both out of its reach.
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"shorter than a header", Bytes(good.begin(), good.begin() + 15)},
      {"3 bytes per pixel", PackedFile(0, 3, 2, 1, pixels)},
      {"zero width", PackedFile(0, 4, 0, 1, pixels)},
      {"zero height", PackedFile(0, 4, 2, 0, pixels)},
      {"more pixels than allowed", PackedFile(0, 4, 0xFFFF, 0xFFFF, pixels)},
      {"data length past the end", lengthPastEnd},
      {"picture larger than its data can produce", PackedFile(0, 4, 4000, 4000, pixels)},
      {"LZ length the data cannot produce", bigRunStage},
      {"stream shorter than the picture", PackedFile(0, 4, 3, 1, pixels)},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodePackedPicture(c.file.data(), c.file.size())) << c.name;
}

// The packer: every sample picture comes back pixel for pixel, with the stages chosen freely
// and with each stage combination forced.
TEST(PackedPictureEncoder, RoundTripsVariedPictures) {
  for (const test::SamplePicture& sample : test::VariedPictures()) {
    auto packed = EncodePackedPicture(sample.width, sample.height, sample.bgra.data());
    ASSERT_TRUE(packed) << sample.name;
    auto decoded = DecodePackedPicture(packed->data(), packed->size());
    ASSERT_TRUE(decoded) << sample.name;
    EXPECT_EQ(decoded->width, sample.width) << sample.name;
    EXPECT_EQ(decoded->height, sample.height) << sample.name;
    EXPECT_TRUE(decoded->bgra == sample.bgra) << sample.name;
    for (uint8_t stages : {0, 0x40, 0x80, 0xC0}) {
      PackOptions options;
      options.tryAllStages = false;
      options.stages = stages;
      auto forced = EncodePackedPicture(sample.width, sample.height, sample.bgra.data(), options);
      ASSERT_TRUE(forced);
      // Header byte 2 holds the stage bits, so a forced pack must report exactly the ones asked
      // for.
      EXPECT_EQ((*forced)[2], stages);
      // The free choice of stages must never come out larger than any forced combination.
      EXPECT_LE(packed->size(), forced->size()) << sample.name << " stages " << int(stages);
      auto back = DecodePackedPicture(forced->data(), forced->size());
      ASSERT_TRUE(back) << sample.name << " stages " << int(stages);
      EXPECT_TRUE(back->bgra == sample.bgra) << sample.name << " stages " << int(stages);
    }
  }
}

TEST(PackedPictureEncoder, RefusesSizesTheFormatCannotHold) {
  Bytes pixel(4, 0);
  EXPECT_FALSE(EncodePackedPicture(0, 1, pixel.data()));
  EXPECT_FALSE(EncodePackedPicture(1, 0, pixel.data()));
  // Zero sizes are refused, and so is 70000, which does not fit the 16-bit width that PackedFile
  // writes.
  EXPECT_FALSE(EncodePackedPicture(70000, 1, pixel.data()));
}

// Counts the LZ items of a stream by form.
struct FormCounts {
  int literal = 0, run = 0, shortMatch = 0, medium = 0, longMatch = 0, long256 = 0, long1024 = 0, long4096 = 0;
};

// Walks a stream as the decoder parses it, using at() so a malformed stream throws rather than
// reading past its end; it advances only by lengths, never checks distances, and stops once
// outSize bytes are accounted for.
FormCounts CountForms(const Bytes& lz, size_t outSize) {
  FormCounts counts;
  size_t ip = 0;
  size_t out = 0;
  while (out < outSize) {
    unsigned flags = lz.at(ip++);
    for (int item = 0; item < 8 && out < outSize; ++item, flags <<= 1) {
      if (!(flags & 0x80)) {
        ++counts.literal;
        ++ip;
        ++out;
        continue;
      }
      unsigned c = lz.at(ip++);
      // A literal run's bytes follow its code, so ip skips them as well as out.
      if (c < 0x80 && (c & 3) == 3) {
        ++counts.run;
        ip += (c >> 2) + 9;
        out += (c >> 2) + 9;
      } else if (c < 0x80) {
        ++counts.shortMatch;
        out += (c & 3) + 2;
      } else if (c < 0xC0) {
        ++counts.medium;
        out += (lz.at(ip++) & 15) + 3;
      } else {
        // The first byte after a long code is part of the distance only; g, the second, picks the
        // length.
        unsigned g = lz.at(ip + 1);
        ip += 2;
        // g 0xFD, 0xFE and 0xFF stand for 256, 1024 and 4096 bytes; any other g copies g + 3.
        if (g == 0xFD) ++counts.long256, out += 256;
        else if (g == 0xFE) ++counts.long1024, out += 1024;
        else if (g == 0xFF) ++counts.long4096, out += 4096;
        else ++counts.longMatch, out += g + 3;
      }
    }
  }
  return counts;
}

TEST(PackedPictureEncoder, UsesEveryCodeFormWhereItHelps) {
  // A fixed seed makes the noise, and so the encoder's choices, the same on every run.
  uint32_t seed = 12345;
  auto noise = [&](size_t n) {
    Bytes out(n);
    for (auto& b : out) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<uint8_t>(seed >> 16);
    }
    return out;
  };
  Bytes a = noise(60);   // literal runs
  Bytes b = noise(700);  // noise between repeats
  // b returns twice: its bytes 100 to 111 ten bytes after it ends, 610 back, and its first 100
  // bytes after 3000 more, 3722 back; runs of 257, 1025 and 4097 leave 256, 1024 and 4096 to copy
  // at distance 1.
  Bytes data = Concat({a, Text("wxyz"), Text("wxyz"), noise(3),                        // short match
                       b, noise(10), Bytes(b.begin() + 100, b.begin() + 112),         // medium match
                       noise(3000), Bytes(b.begin(), b.begin() + 100),                // long match
                       noise(20), Repeat(9, 257), noise(20), Repeat(8, 1025), noise(20), Repeat(7, 4097), noise(5)});
  Bytes lz = EncodeLzStage(data.data(), data.size(), 64);
  Bytes back(data.size());
  // Decoding first proves the stream valid, so CountForms walks one the decoder accepts.
  ASSERT_TRUE(DecodeLzStage(lz.data(), lz.size(), back.data(), back.size()));
  EXPECT_EQ(back, data);
  FormCounts counts = CountForms(lz, data.size());
  EXPECT_GT(counts.literal, 0);
  EXPECT_GT(counts.run, 0);
  EXPECT_GT(counts.shortMatch, 0);
  EXPECT_GT(counts.medium, 0);
  EXPECT_GT(counts.longMatch, 0);
  EXPECT_GT(counts.long256, 0);
  EXPECT_GT(counts.long1024, 0);
  EXPECT_GT(counts.long4096, 0);
}

TEST(PackedPictureEncoder, ParsesOptimallyOnSmallInputs) {
  // A run of 300 equal bytes after one literal: one literal and two long matches (256 + 43),
  // 9 + 25 + 25 bits, are the cheapest; the packer must not spend more.
  Bytes data = Repeat(4, 300);
  Bytes lz = EncodeLzStage(data.data(), data.size(), 16);
  // Flag byte, the literal, an FD long match of 256, then a long match with g = 40 for 43 bytes.
  EXPECT_EQ(lz.size(), 1u + 1 + 3 + 3);
  // Runs of the run-length stage: one 4-byte element 100 times.
  Bytes pixels;
  for (int i = 0; i < 100; ++i) pixels.insert(pixels.end(), {1, 2, 3, 4});
  Bytes runs = EncodeRunLengthStage(pixels.data(), pixels.size(), 12);
  // E0 99 is a 4-byte element repeated 99 + 1 times: six bytes for 400.
  EXPECT_EQ(runs, (Bytes{0xE0, 99, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace tova
