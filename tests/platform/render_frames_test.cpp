// Frames: lazy rasterising, the unchanged-frame skip, draws that must see the graphics as they
// were when drawn, device loss, resizing, and allocation-free steady frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/renderer.h"
#include "render_support.h"

namespace {
// Read by the replacement operator new on every allocation; only SteadyFramesDoNotAllocate sets
// it, and only around its measured frames, so allocations in other tests and during warm-up are
// never counted.
std::atomic<bool> countingAllocations{false};
// Reset to 0 just before the measured frames; the test expects it still to be 0 afterwards.
std::atomic<long> allocations{0};
}  // namespace

// Counts allocations while a test asks for it; the nothrow form is replaced too, since every
// test of this program frees through these (std::stable_sort's buffer). (The replacement pair allocates with malloc
// and frees with free, which GCC cannot see across the two.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Replaces the global throwing operator new. A zero-byte request is raised to one byte because
// malloc(0) may return null, which would be taken as failure and throw, while new must succeed for
// size 0.
void* operator new(std::size_t size) {
  if (countingAllocations) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The nothrow form counts the same way but returns null on failure instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (countingAllocations) ++allocations;
  return std::malloc(size ? size : 1);
}
// Every delete form frees with free, pairing with the malloc in both new forms; the sized form
// ignores the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tova::test {
namespace {

using platform::BlendMode;
using platform::kBackBuffer;
using platform::Renderer;
using platform::Rgb;

// Every channel varies with position, and alpha steps by 4 per column, so a draw with the trans
// flag blends each column differently and a misplaced pixel shows up.
Bgra Gradient(int x, int y) { return Bgra{uint8_t(x * 8), uint8_t(y * 8), uint8_t(x ^ y), uint8_t(x * 4 + 3)}; }

// A frame as the composition would draw it.
void DrawScene(Renderer& r, int background, int sprite, int x) {
  // The scene sets its blend state before each draw and ends on Alpha 255. Two calls with the same
  // x therefore record identical draws under identical states, which is what the skip test
  // compares.
  r.SetBlendMode(BlendMode::None, 255);
  r.Clear();
  r.DrawGraphic(background, 0, 0, false);
  r.SetBlendMode(BlendMode::Alpha, 200);
  r.DrawGraphic(sprite, x, 3, true);
  r.SetBlendMode(BlendMode::Alpha, 255);
}

// FinishFrame returns true when the frame's recorded draws differ from the previous frame's. It
// returns false when they are the same, and the back buffer keeps the last picture.
TEST(RenderFrames, EqualFramesAreSkippedAndChangesAreNot) {
  Renderer r(32, 24);
  int background = MakeGraphicOf(r, 32, 24, Gradient);
  int sprite = MakeGraphicOf(r, 8, 8, [](int x, int) { return Bgra{255, 0, 0, uint8_t(x * 32)}; });
  int image = MakeImage(r, 8, 8, [](int, int) { return Bgra{0, 255, 0, 255}; });

  DrawScene(r, background, sprite, 5);
  EXPECT_TRUE(r.FinishFrame());  // the first frame always changes
  Picture first = BackBufferPicture(r);

  DrawScene(r, background, sprite, 5);
  // The repeated scene is detected as unchanged; skippedFrames counts it.
  EXPECT_FALSE(r.FinishFrame());
  EXPECT_EQ(r.skippedFrames(), 1);
  EXPECT_TRUE(FramesEqual("skip-kept", BackBufferPicture(r), first));

  DrawScene(r, background, sprite, 6);  // a moved draw
  EXPECT_TRUE(r.FinishFrame());

  DrawScene(r, background, sprite, 6);
  EXPECT_FALSE(r.FinishFrame());
  // The handle stays the same, so the next frame is only redrawn if the comparison sees the
  // graphic's new content, not just its handle.
  ASSERT_TRUE(r.UpdateGraphic(sprite, image));  // new content under the same handle
  DrawScene(r, background, sprite, 6);
  EXPECT_TRUE(r.FinishFrame());

  // No SetBlendMode(None) here, so Clear and the background run under the Alpha 255 left by
  // DrawScene. The sprite's parameter, 199 instead of 200, is the change under test.
  r.Clear();
  r.DrawGraphic(background, 0, 0, false);
  r.SetBlendMode(BlendMode::Alpha, 199);  // a changed blend parameter
  r.DrawGraphic(sprite, 6, 3, true);
  EXPECT_TRUE(r.FinishFrame());

  // The two counted skips came from the repeated scenes. This empty frame returns false but does
  // not raise the count.
  EXPECT_FALSE(r.FinishFrame());  // nothing drawn at all: the picture stays
  EXPECT_EQ(r.skippedFrames(), 2);
}

// Without a clear, each frame's draw calls are identical, yet the result depends on the previous
// picture. Such frames must not be skipped.
TEST(RenderFrames, FramesThatBuildOnTheOldPictureAreAlwaysDrawn) {
  Renderer r(4, 4);
  int veil = MakeGraphicOf(r, 4, 4, [](int, int) { return Bgra{255, 255, 255, 255}; });
  r.Clear();
  EXPECT_TRUE(r.FinishFrame());
  r.SetBlendMode(BlendMode::Alpha, 128);
  for (int frame = 0; frame < 3; ++frame) {
    r.DrawGraphic(veil, 0, 0, false);  // no clear: each frame brightens the last
    EXPECT_TRUE(r.FinishFrame());
  }
  // White at weight 128 over the last value v gives (255 * 128 + v * 127 + 127) / 255. That is 128
  // from black, then 192, then 224.
  EXPECT_EQ(PixelOf(BackBufferPicture(r), 0, 0)[0], 224);  // 128, 192, 224
}

TEST(RenderFrames, ASameHandleReusedForANewGraphicIsNotTakenForTheOldOne) {
  Renderer r(8, 8);
  int a = MakeGraphicOf(r, 8, 8, [](int, int) { return Bgra{1, 1, 1, 255}; });
  r.Clear();
  r.DrawGraphic(a, 0, 0, false);
  EXPECT_TRUE(r.FinishFrame());
  ASSERT_TRUE(r.DeleteGraphic(a));
  int b = MakeGraphicOf(r, 8, 8, [](int, int) { return Bgra{2, 2, 2, 255}; });
  // The freed handle is given out again. The same handle drawing the same rectangle must still be
  // treated as a changed frame.
  ASSERT_EQ(b, a);
  r.Clear();
  r.DrawGraphic(b, 0, 0, false);
  EXPECT_TRUE(r.FinishFrame());
  EXPECT_EQ(PixelOf(BackBufferPicture(r), 3, 3), (Bgra{2, 2, 2, 255}));
}

// Back-buffer draws are only recorded until FinishFrame rasterises them. The picture must still
// use each graphic's pixels as they were at the draw call, even if the graphic is later updated or
// deleted.
TEST(RenderFrames, ADrawShowsTheGraphicAsItWasWhenDrawn) {
  Renderer r(4, 2);
  int g = MakeGraphicOf(r, 2, 2, [](int, int) { return Bgra{10, 10, 10, 255}; });
  int other = MakeImage(r, 2, 2, [](int, int) { return Bgra{99, 99, 99, 255}; });
  r.Clear();
  r.DrawGraphic(g, 0, 0, false);
  ASSERT_TRUE(r.UpdateGraphic(g, other));  // changed after the (recorded) draw
  r.DrawGraphic(g, 2, 0, false);
  int h = MakeGraphicOf(r, 1, 1, [](int, int) { return Bgra{50, 50, 50, 255}; });
  r.DrawGraphic(h, 1, 1, false);
  ASSERT_TRUE(r.DeleteGraphic(h));  // deleted after the draw
  r.FinishFrame();
  Picture actual = BackBufferPicture(r);
  EXPECT_EQ(PixelOf(actual, 0, 0), (Bgra{10, 10, 10, 255}));
  EXPECT_EQ(PixelOf(actual, 1, 1), (Bgra{50, 50, 50, 255}));
  EXPECT_EQ(PixelOf(actual, 2, 0), (Bgra{99, 99, 99, 255}));
}

// The box into g is rasterised at once, as the read back shows. The earlier recorded back-buffer
// draw of g must still use g's old colour, while the later draw uses the new white.
TEST(RenderFrames, DrawingIntoAGraphicWaitsForBackBufferDrawsThatReadIt) {
  Renderer r(2, 1);
  int g = MakeGraphicOf(r, 1, 1, [](int, int) { return Bgra{10, 20, 30, 255}; });
  r.Clear();
  r.DrawGraphic(g, 0, 0, false);
  ASSERT_TRUE(r.SetDrawTarget(g));
  ASSERT_TRUE(r.DrawBox(0, 0, 1, 1, Rgb{255, 255, 255}, true));  // runs at once
  EXPECT_EQ(PixelOf(GraphicPicture(r, g), 0, 0), (Bgra{255, 255, 255, 255}));
  ASSERT_TRUE(r.SetDrawTarget(kBackBuffer));
  r.DrawGraphic(g, 1, 0, false);
  r.FinishFrame();
  Picture actual = BackBufferPicture(r);
  EXPECT_EQ(PixelOf(actual, 0, 0), (Bgra{10, 20, 30, 255}));
  EXPECT_EQ(PixelOf(actual, 1, 0), (Bgra{255, 255, 255, 255}));
}

// With no draws pending, a capture reads the last finished frame. After new draws it sees them, so
// pending draws must be rasterised first.
TEST(RenderFrames, CaptureSeesTheDrawsSoFarAndTheLastFrameBeforeThem) {
  Renderer r(2, 2);
  int red = MakeGraphicOf(r, 2, 2, [](int, int) { return Bgra{0, 0, 255, 255}; });
  int blue = MakeGraphicOf(r, 2, 2, [](int, int) { return Bgra{255, 0, 0, 255}; });
  r.Clear();
  r.DrawGraphic(red, 0, 0, false);
  r.FinishFrame();
  int snapshot = r.MakeEmptyGraphic(2, 2);
  ASSERT_TRUE(r.CaptureBackBuffer(0, 0, 2, 2, snapshot));  // between frames: the last frame
  EXPECT_EQ(PixelOf(GraphicPicture(r, snapshot), 1, 1), (Bgra{0, 0, 255, 255}));
  r.Clear();
  r.DrawGraphic(blue, 0, 0, false);
  ASSERT_TRUE(r.CaptureBackBuffer(0, 0, 2, 2, snapshot));  // mid-frame: the draws so far
  EXPECT_EQ(PixelOf(GraphicPicture(r, snapshot), 1, 1), (Bgra{255, 0, 0, 255}));
  // Blue replaced red, so this frame is not skipped.
  EXPECT_TRUE(r.FinishFrame());
}

TEST(RenderFrames, ResizingGivesABlackBufferOfTheNewSizeAndAChangedFrame) {
  Renderer r(4, 4);
  int g = MakeGraphicOf(r, 4, 4, Gradient);
  r.Clear();
  r.DrawGraphic(g, 0, 0, false);
  r.FinishFrame();
  // The new buffer is 6 x 3 opaque black. FinishFrame reports a change even though nothing was
  // drawn after the resize.
  r.ResizeBackBuffer(6, 3);
  EXPECT_EQ(r.screenWidth(), 6);
  EXPECT_EQ(r.screenHeight(), 3);
  EXPECT_TRUE(r.FinishFrame());
  EXPECT_TRUE(FramesEqual("resized", BackBufferPicture(r), SolidPicture(6, 3, {0, 0, 0, 255})));
  r.Clear();
  r.DrawGraphic(g, 0, 0, false);
  // These calls match the last frame before the resize, but they must not be compared against it.
  EXPECT_TRUE(r.FinishFrame());  // the same calls as before the resize still draw
}

TEST(RenderFrames, DeviceLossDropsGraphicsUntilTheyAreRemade) {
  Renderer r(4, 4);
  int image = MakeImage(r, 4, 4, Gradient);
  int g = r.MakeGraphic(image);
  r.Clear();
  r.DrawGraphic(g, 0, 0, false);
  EXPECT_TRUE(r.FinishFrame());
  Picture before = BackBufferPicture(r);

  // Stands in for device loss: graphics lose their pixels while their handles stay.
  // TakeGraphicsLost reports this once, and until rebuilt, draws fail and GraphicPixels is null.
  r.DropGraphicPixels();
  EXPECT_TRUE(r.TakeGraphicsLost());
  EXPECT_FALSE(r.TakeGraphicsLost());  // reported once
  EXPECT_FALSE(r.DrawGraphic(g, 0, 0, false));
  EXPECT_EQ(r.GraphicPixels(g), nullptr);

  // The engine's rebuild: delete every graphic, make them again from the soft images.
  r.DeleteAllGraphics();
  // DeleteAllGraphics removes every handle. The soft image survives, so the graphic can be made
  // again from it.
  EXPECT_EQ(r.GraphicCount(), 0);
  int again = r.MakeGraphic(image);
  r.Clear();
  EXPECT_TRUE(r.DrawGraphic(again, 0, 0, false));
  EXPECT_TRUE(r.FinishFrame());
  // The rebuilt graphic reproduces the earlier picture exactly.
  EXPECT_TRUE(FramesEqual("rebuilt", BackBufferPicture(r), before));
}

// One frame touches every drawing path: capture, drawing into a graphic target, clear, stretch,
// many blended draws, a cut rectangle, an outline box, a rule draw, FinishFrame and reading the
// back buffer.
TEST(RenderFrames, SteadyFramesDoNotAllocate) {
  Renderer r(64, 48);
  int background = MakeGraphicOf(r, 32, 24, Gradient);
  int sprite = MakeGraphicOf(r, 9, 9, Gradient);
  int image = r.CreatePaletteImage(64, 48);
  int rule = r.MakeRuleGraphic(image);
  int snapshot = r.MakeEmptyGraphic(64, 48);
  int layer = r.MakeEmptyGraphic(16, 16);
  // Positions and blend parameters follow step, so consecutive frames differ. Each measured frame
  // therefore runs the full rasterising path instead of the unchanged-frame skip.
  auto frame = [&](int step) {
    r.CaptureBackBuffer(0, 0, 64, 48, snapshot);
    r.SetDrawTarget(layer);
    r.Clear();
    r.DrawGraphic(sprite, step % 5, 2, true);
    r.SetDrawTarget(kBackBuffer);
    r.SetBlendMode(BlendMode::None, 255);
    r.Clear();
    r.DrawStretched(background, 0, 0, 64, 48, false);
    r.SetBlendMode(BlendMode::Alpha, 100 + step);
    for (int i = 0; i < 50; ++i) r.DrawGraphic(sprite, (i * 7 + step) % 60, i % 40, true);
    r.DrawGraphicRect(layer, 2, 2, 10, 10, step, 5, true);
    r.DrawBox(1, 1, 30 + step, 20, Rgb{10, 20, 30}, false);
    r.DrawRuled(snapshot, 0, 0, rule, 100 + step, 64);
    r.FinishFrame();
    r.BackBufferPixels();
  };
  // Three unmeasured frames let every buffer reach its working size. The ten counted frames must
  // then allocate nothing at all.
  for (int step = 0; step < 3; ++step) frame(step);  // buffers grow to their working size
  allocations = 0;
  countingAllocations = true;
  for (int step = 3; step < 13; ++step) frame(step);
  countingAllocations = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace tova::test
