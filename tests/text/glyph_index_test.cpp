// Record numbering of the glyph tables: single-byte, two-byte and invalid codes.
#include <gtest/gtest.h>

#include <set>

#include "text/font_set_index.h"
#include "text/small_font.h"

namespace tova {
namespace {

TEST(GlyphRecordIndex, SingleTwoByteAndInvalidCodes) {
  struct Case {
    uint32_t code;
    int index;
  };
  const Case cases[] = {
      {0x00, -1},     {0x1F, -1},                // control codes
      {0x20, 0},      {0x41, 0x21},   {0x7F, 95},  // 0x7F has a (blank) record
      {0xA1, 0x81},   {0xDF, 191},               // half-width katakana
      {0xE0, -1},     {0xFF, -1},     {0x100, -1}, {0x813F, -1},
      {0x8140, 192},  {0x817F, 192 + 0x3F},      // trail 0x7F: a blank record
      {0x81FC, 192 + 188},            {0x81FD, -1}, {0x823F, -1},
      {0x8240, 192 + 189},            {0x82A0, 192 + 189 + 0x60},
      {0x9FFC, 192 + 31 * 189 - 1},  // last of the first lead block
      {0xA040, -1},   {0xDFFC, -1},   {0xE03F, -1},
      {0xE040, 192 + 31 * 189},      // lead 0xE0 follows 0x9F directly
      {0xEFFC, 192 + 8882},          {0xEFFD, -1}, {0xF040, -1}, {0xFFFF, -1}, {0x18140, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlyphRecordIndex(c.code), c.index) << std::hex << "code 0x" << c.code;
  }
}

TEST(GlyphRecordIndex, RenderedCodesFillDistinctRecordsInOrder) {
  std::set<int> seen;
  int previous = -1;
  int count = 0;
  ForEachRenderedCode([&](uint32_t code) {
    const int index = GlyphRecordIndex(code);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, kGlyphRecords);
    EXPECT_GT(index, previous) << std::hex << code;
    previous = index;
    seen.insert(index);
    ++count;
  });
  // 95 + 63 single bytes, 47 lead bytes of 188 trail bytes.
  EXPECT_EQ(count, 95 + 63 + 47 * 188);
  EXPECT_EQ(static_cast<int>(seen.size()), count);
  EXPECT_EQ(previous, kGlyphRecords - 190);  // 0xEFFC
}

// The small font writes its cell index as 192 + T + 189 L - 36541, plus 12096 below lead 0xA0.
TEST(SmallFontCellIndex, MatchesItsOwnFormulaForEveryCharacter) {
  for (uint32_t c = 32; c <= 223; ++c) EXPECT_EQ(SmallFontCellIndex(c), static_cast<int>(c) - 32);
  ForEachRenderedCode([](uint32_t code) {
    if (code < 0x100) return;
    const int lead = static_cast<int>(code >> 8), trail = static_cast<int>(code & 0xFF);
    const int expected = 192 + trail + 189 * lead - 36541 + (lead < 0xA0 ? 12096 : 0);
    ASSERT_EQ(SmallFontCellIndex(code), expected) << std::hex << code;
  });
  EXPECT_EQ(SmallFontCellIndex(0x8140), 192);
  EXPECT_EQ(SmallFontCellIndex(0xEFFC), 192 + 8882);
}

}  // namespace
}  // namespace tova
