// Drawing with the small font: coverage masking, the room rule, column advance and clipping.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "platform/files.h"
#include "support/frame_check.h"
#include "text/small_font.h"

namespace tova {
namespace {

using test::GuardedCanvas;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlank = 0x11223344;

// A font whose every cell is blank except the ones set by the test.
SmallFont EmptyFont() {
  SmallFont font;
  font.cells.assign(static_cast<size_t>(kGlyphRecords) * kSmallCellBytes, 0);
  return font;
}

uint8_t* Cell(SmallFont& font, uint32_t code) {
  return font.cells.data() + static_cast<size_t>(SmallFontCellIndex(code)) * kSmallCellBytes;
}

// Marks pixel (0, 0) of each listed character's cell, so a drawn character shows at its x.
SmallFont MarkedFont(std::initializer_list<uint32_t> codes) {
  SmallFont font = EmptyFont();
  for (uint32_t code : codes) Cell(font, code)[0] = 0xFF;
  return font;
}

TEST(DrawSmallGlyph, CoverageMasksTheColourAndZeroLeavesThePixel) {
  SmallFont font = EmptyFont();
  uint8_t* cell = Cell(font, 'A');
  cell[0] = 0x80;
  cell[1] = 0xFF;
  cell[2] = 0x0F;
  GuardedCanvas canvas(16, 16, kBlank);
  DrawSmallGlyph(font, 'A', 0, 0, canvas.View(), kWhite);
  EXPECT_EQ(canvas.At(0, 0), 0x80808080u);
  EXPECT_EQ(canvas.At(1, 0), kWhite);
  EXPECT_EQ(canvas.At(3, 0), kBlank);  // coverage 0: untouched, not blended
  DrawSmallGlyph(font, 'A', 0, 1, canvas.View(), 0xFF00FF00);
  EXPECT_EQ(canvas.At(2, 1), 0x0F000F00u);  // every byte masked, alpha included
}

TEST(DrawSmallGlyph, CodesWithoutACellDrawNothing) {
  SmallFont font = EmptyFont();
  std::fill(font.cells.begin(), font.cells.end(), 0xFF);
  for (uint32_t code : {0x00u, 0x1Fu, 0xE0u, 0xFFu, 0x813Fu, 0x81FDu, 0xA040u, 0xE03Fu, 0xF040u, 0x10000u}) {
    GuardedCanvas canvas(16, 16, kBlank);
    DrawSmallGlyph(font, code, 0, 0, canvas.View(), kWhite);
    EXPECT_EQ(canvas.At(0, 0), kBlank) << std::hex << code;
  }
  GuardedCanvas canvas(16, 16, kBlank);
  DrawSmallGlyph(font, 0xB1, 0, 0, canvas.View(), kWhite);  // half-width katakana: single-byte block
  EXPECT_EQ(canvas.At(15, 15), kWhite);
}

TEST(DrawSmallGlyph, ClippedAtEveryEdge) {
  SmallFont font = EmptyFont();
  std::fill(font.cells.begin(), font.cells.end(), 0xFF);
  for (auto [x, y] : {std::pair{-8, -8}, {10, -3}, {-5, 9}, {12, 12}, {-20, 0}, {40, 40}}) {
    GuardedCanvas canvas(20, 18, kBlank);
    DrawSmallGlyph(font, 'A', x, y, canvas.View(), kWhite);
    EXPECT_TRUE(canvas.GuardIntact()) << x << "," << y;
    const bool inside = x + 15 >= 0 && x < 20 && y + 15 >= 0 && y < 18;
    if (inside) {
      EXPECT_EQ(canvas.At(std::max(x, 0), std::max(y, 0)), kWhite) << x << "," << y;
    }
  }
}

// The x of every marked character drawn on row 0, in order.
std::vector<int> DrawnColumns(const SmallFont& font, const std::string& text, int width) {
  GuardedCanvas canvas(200, 16, kBlank);
  DrawSmallText(font, text, 4, 0, canvas.View(), kWhite, width);
  EXPECT_TRUE(canvas.GuardIntact());
  std::vector<int> xs;
  for (int x = 0; x < 200; ++x) {
    if (canvas.At(x, 0) == kWhite) xs.push_back(x);
  }
  return xs;
}

TEST(DrawSmallText, RoomAndColumns) {
  const SmallFont font = MarkedFont({'a', 'b', 'c', 'd', 'e', 'f', 0x82A0, 0xB1});
  struct Case {
    std::string text;
    int width;
    std::vector<int> xs;
  };
  const Case cases[] = {
      // width 48: characters beginning at bytes 0..3 are drawn.
      {"abcdef", 48, {4, 12, 20, 28}},
      {"abc\x82\xA0" "d", 48, {4, 12, 20, 28}},  // a double-byte character beginning at byte 3 is drawn whole
      {"\x82\xA0" "ab", 48, {4, 20, 28}},        // it advances two columns
      {"\x81\x40" "a", 48, {20}},                // the full-width space draws nothing but takes two columns
      {"\xB1" "a", 48, {4, 12}},                 // half-width katakana: one column
      {"a\x82", 48, {4}},                        // a lead byte without its trail ends the text
      {"abcdef", 15, {}},                        // no room at all
      {"abcdef", 24, {4}},                       // 24 / 8 - 2 = 1: only byte 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnColumns(font, c.text, c.width), c.xs) << c.text << " width " << c.width;
  }
}

TEST(BuildSmallFont, RendersGlyphsIntoTheirCells) {
  const SmallFont font = BuildSmallFont();
  ASSERT_TRUE(font.Ready());
  auto ink = [&](uint32_t code) {
    const uint8_t* cell = font.Cells() + static_cast<size_t>(SmallFontCellIndex(code)) * kSmallCellBytes;
    int sum = 0;
    for (int i = 0; i < kSmallCellBytes; ++i) sum += cell[i];
    return sum;
  };
  EXPECT_GT(ink(0x82A0), 255 * 10);  // あ
  EXPECT_GT(ink('A'), 255 * 5);
  EXPECT_GT(ink(0xB1), 255 * 5);     // ｱ
  EXPECT_EQ(ink(' '), 0);
  EXPECT_EQ(ink(0x8140), 0);        // full-width space
  EXPECT_EQ(ink(0x7F), 0);          // never rendered
}

TEST(LoadSmallFont, RendersOnceThenMapsTheCacheAndRebuildsABadOne) {
  test::TempFolder folder;
  const std::string path = folder.File(kSmallFontFileName);
  const SmallFont built = LoadSmallFont(folder.path());
  ASSERT_TRUE(built.Ready());
  auto cellsOf = [](const SmallFont& f) {
    return std::vector<uint8_t>(f.Cells(), f.Cells() + static_cast<size_t>(kGlyphRecords) * kSmallCellBytes);
  };
  const std::vector<uint8_t> rendered = cellsOf(BuildSmallFont());
  EXPECT_EQ(cellsOf(built), rendered);

  // The second start reads the file (a changed cell shows through) and keeps it mapped.
  std::optional<std::vector<uint8_t>> file = platform::ReadWholeFile(path);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), SmallFontFileSize());
  (*file)[SmallFontFileSize() - 1] ^= 0xFF;
  ASSERT_TRUE(platform::WriteFileAtomic(path, *file));
  const SmallFont cached = LoadSmallFont(folder.path());
  EXPECT_TRUE(cached.file != nullptr);
  EXPECT_EQ(cellsOf(cached).back(), file->back());

  // Truncated, or made for another face: rendered and written whole again.
  for (size_t damage : {size_t{0}, size_t{2}}) {
    std::vector<uint8_t> bad = *file;
    if (damage == 0) bad.resize(bad.size() / 2);
    else bad[damage] ^= 0x01;
    ASSERT_TRUE(platform::WriteFileAtomic(path, bad));
    EXPECT_EQ(cellsOf(LoadSmallFont(folder.path())), rendered);
    EXPECT_EQ(platform::ReadWholeFile(path)->size(), SmallFontFileSize());
  }
}

}  // namespace
}  // namespace tova
