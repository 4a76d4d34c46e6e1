// The CPU blend (formula and clipping) and the line-up stacking table.
#include <gtest/gtest.h>

#include <vector>

#include "scene/draw_order.h"
#include "scene/pixel_blend.h"

namespace tova {
namespace {

// Test image with 4 bytes per pixel and rows packed tightly, so both views get a stride of width *
// 4.
struct Image {
  int width, height;
  std::vector<uint8_t> bytes;
  Image(int w, int h, uint8_t fill) : width(w), height(h), bytes(static_cast<size_t>(w) * h * 4, fill) {}
  PixelView view() { return {bytes.data(), width, height, width * 4}; }
  ConstPixelView cview() const { return {bytes.data(), width, height, width * 4}; }
  uint8_t* at(int x, int y) { return bytes.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

TEST(BlendOnto, FormulaKeepsDestinationAlpha) {
  struct Case {
    uint8_t dst, src, alpha, expected;
  };
  // ((255 - a) * d + a * s) >> 8: 255 is not special, so an opaque 255 gives 254.
  const Case cases[] = {{0, 255, 255, 254}, {255, 0, 0, 254}, {100, 200, 128, (127 * 100 + 128 * 200) >> 8},
                        {10, 250, 0, (255 * 10) >> 8}, {0, 0, 255, 0}};
  for (const Case& c : cases) {
    Image dst(1, 1, c.dst);
    // The destination alpha is set to 77 to show that the blend writes only the three colour
    // bytes.
    dst.at(0, 0)[3] = 77;
    Image src(1, 1, c.src);
    // Only the source's fourth byte acts as its alpha. For example, 100 and 200 at alpha 128 give
    // (12700 + 25600) >> 8 = 149.
    src.at(0, 0)[3] = c.alpha;
    BlendPixels(dst.view(), 0, 0, src.cview());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(dst.at(0, 0)[k], c.expected) << int(c.dst) << " " << int(c.src) << " " << int(c.alpha);
    EXPECT_EQ(dst.at(0, 0)[3], 77);
  }
}

TEST(BlendOnto, NegativePlaceTakesTheBottomRightQuarter) {
  Image dst(40, 40, 0);
  Image src(20, 20, 0);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      uint8_t* p = src.at(x, y);
      p[0] = static_cast<uint8_t>(x * 10);
      p[1] = static_cast<uint8_t>(y * 10);
      p[2] = 200;
      p[3] = 255;
    }
  }
  // Placed at (-10,-10), the source loses its first 10 rows and columns, so dst (x,y) takes src
  // (x+10, y+10). Opaque 255 still scales each value by 255/256.
  BlendPixels(dst.view(), -10, -10, src.cview());
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const uint8_t* p = dst.at(x, y);
      if (x < 10 && y < 10) {
        ASSERT_EQ(p[0], ((x + 10) * 10 * 255) >> 8) << x << "," << y;
        ASSERT_EQ(p[1], ((y + 10) * 10 * 255) >> 8) << x << "," << y;
        ASSERT_EQ(p[2], (200 * 255) >> 8);
      } else {
        // Anything past the source's visible corner must stay untouched black.
        ASSERT_EQ(p[0] | p[1] | p[2], 0) << "outside the corner at " << x << "," << y;
      }
    }
  }
}

TEST(BlendOnto, ClipsAtEveryEdgeAndOutside) {
  struct Case {
    int x, y, changed;
  };
  // A 4 x 4 opaque white picture onto an 8 x 6 black one: the count of changed pixels.
  const Case cases[] = {{0, 0, 16}, {6, 0, 8}, {0, 4, 8}, {-3, -3, 1}, {7, 5, 1}, {8, 0, 0}, {0, 6, 0}, {-4, 0, 0}, {2, -4, 0}};
  // At (6,0) only two columns fit the 8-wide target, giving 2 x 4 = 8 pixels. At (-3,-3) and (7,5)
  // a single pixel overlaps, and at (8,0) or (-4,0) none does.
  for (const Case& c : cases) {
    Image dst(8, 6, 0);
    Image src(4, 4, 255);
    BlendPixels(dst.view(), c.x, c.y, src.cview());
    int changed = 0;
    // Only the first byte of each pixel is counted. White over black gives 254 there, so a changed
    // pixel is never 0.
    for (size_t i = 0; i < dst.bytes.size(); i += 4) changed += dst.bytes[i] != 0;
    EXPECT_EQ(changed, c.changed) << c.x << "," << c.y;
  }
}

// DrawOrder(count, pattern, k) gives the slot drawn k-th, back to front. Pattern 3 always
// reverses, and pattern 4 keeps slot order. The patterns -1, 5 and 99 shown here fall back to slot
// order, while patterns 0 to 2 depend on the count.
TEST(DrawOrder, StackingTable) {
  struct Case {
    int count, pattern;
    std::vector<int> order;
  };
  const Case cases[] = {
      {1, 0, {0}},
      {2, 0, {0, 1}},
      {2, 1, {1, 0}},
      {2, 3, {1, 0}},
      {2, 4, {0, 1}},
      {3, 0, {0, 2, 1}},
      {3, 1, {2, 1, 0}},
      {3, 2, {0, 1, 2}},
      {3, 3, {2, 1, 0}},
      {3, 4, {0, 1, 2}},
      {4, 0, {0, 3, 1, 2}},
      {4, 1, {0, 3, 2, 1}},
      {4, 2, {0, 3, 1, 2}},
      {4, 3, {3, 2, 1, 0}},  // slot 3 first, slot 0 last (in front)
      {4, 4, {0, 1, 2, 3}},
      {5, 0, {0, 4, 1, 3, 2}},
      {5, 1, {0, 4, 3, 2, 1}},
      {5, 2, {0, 4, 1, 2, 3}},
      {5, 3, {4, 3, 2, 1, 0}},
      {5, 4, {0, 1, 2, 3, 4}},
      {5, 5, {0, 1, 2, 3, 4}},
      {4, -1, {0, 1, 2, 3}},
      {3, 99, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<int> order;
    for (int k = 0; k < c.count; ++k) order.push_back(DrawOrder(c.count, c.pattern, k));
    EXPECT_EQ(order, c.order) << "count " << c.count << " pattern " << c.pattern;
  }
}

}  // namespace
}  // namespace tova
