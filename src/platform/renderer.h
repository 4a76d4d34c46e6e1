// The software renderer: soft images (CPU-side pictures the engine owns and edits), graphics
// (drawable copies of them) and the drawing operations into the back buffer or into a graphic.
//
// Handles are small integers, -1 = none; a freed handle is given out again by the next create
// of its kind. Soft images and graphics have separate handle tables.
//
// Pixels. 32-bit pictures are bytes B, G, R, A per pixel, pitch = width * 4, alpha not
// premultiplied. Palette images are one byte per pixel (pitch = width) indexing 256 BGRA
// entries. Graphics are always 32-bit.
//
// Drawing formulas (all integer; "/" truncates, every value 0..255):
//
//   Weight of a source pixel with alpha sa, blend mode m, parameter p, trans flag t:
//     a0 = t ? sa : 255
//     a  = m == Alpha ? (a0 * p + 127) / 255 : a0
//   Result, for each colour byte k (B, G, R) of destination d and source s:
//     d[k] = (s[k] * a + d[k] * (255 - a) + 127) / 255
//   and for the destination alpha ("source over"; an opaque destination stays opaque):
//     d[A] = (255 * a + d[A] * (255 - a) + 127) / 255
//   So a = 255 gives exactly the source colour with alpha 255, a = 0 leaves the destination
//   untouched. Mode None ignores p; without the trans flag the source alpha is ignored.
//
// Drawing into the back buffer is recorded and rasterised lazily (at FinishFrame, or when the
// back buffer is read or captured); a frame whose draw calls equal the previous frame's is not
// rasterised again and FinishFrame reports it unchanged. Drawing into a graphic runs at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tova::platform {

enum class BlendMode { None, Alpha };

// Drawing target meaning the back buffer.
constexpr int kBackBuffer = -1;
// Largest width or height of a soft image or graphic.
constexpr int kMaxPictureSide = 16384;

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

namespace raster {
struct Scratch;
}

class Renderer {
 public:
  Renderer(int screenWidth, int screenHeight);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Gives the back buffer a new size (screen-mode changes). Pending draws are rasterised
  // first; the new buffer is opaque black and the next FinishFrame reports a change.
  void ResizeBackBuffer(int width, int height);

  // ---- Soft images ----------------------------------------------------------------------

  // A zero-filled 32-bit image, -1 when a side is not 1..kMaxPictureSide. An image made
  // without alpha keeps whatever its alpha bytes hold, but graphics made from it are opaque.
  int CreateSoftImage(int width, int height, bool withAlpha = true);
  // An image that takes over width x height pixels already made (pitch width x 4), without
  // clearing and copying them; -1 when the size is bad or the pixels are too few.
  int AdoptSoftImage(int width, int height, std::vector<uint8_t>&& bgra, bool withAlpha = true);
  // A zero-filled 8-bit palette image; its palette starts as the grey ramp entry i = (i,i,i,i).
  int CreatePaletteImage(int width, int height);
  bool DeleteSoftImage(int image);
  bool SoftImageSize(int image, int& width, int& height) const;
  bool IsPaletteImage(int image) const;
  bool SoftImageHasAlpha(int image) const;
  // First pixel, rows of SoftImagePitch bytes; null / 0 for a bad handle.
  uint8_t* SoftImagePixels(int image);
  const uint8_t* SoftImagePixels(int image) const;
  int SoftImagePitch(int image) const;
  // Palette entry `index` (0..255) of a palette image.
  bool SetPaletteEntry(int image, int index, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // Every pixel of a 32-bit image becomes (b, g, r, a) in memory order. False for palette images.
  bool FillSoftImage(int image, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // Copies the rectangle (sx, sy, w, h) of src to (dx, dy) of dst, both of the same kind,
  // clipped to both images (src and dst may be the same image; overlap copies as if through
  // a temporary). False for bad handles or mixed kinds.
  bool CopySoftImageRect(int src, int sx, int sy, int w, int h, int dst, int dx, int dy);
  int SoftImageCount() const;

  // ---- Graphics ------------------------------------------------------------------------

  // A graphic holding a copy of the image's pixels (later changes to the image do not reach
  // it). Palette images are looked up through their palette; images without alpha give
  // alpha 255. -1 for a bad handle.
  int MakeGraphic(int image);
  // A w x h graphic of transparent black (0, 0, 0, 0).
  int MakeEmptyGraphic(int width, int height);
  // A rule graphic for DrawRuled: pixel = (m, m, m, 255) with the grey level m = the blue
  // byte of a 32-bit image, or the blue byte of the palette entry of a palette image (for the
  // grey-ramp palette that is the index itself).
  int MakeRuleGraphic(int image);
  // Replaces the graphic's pixels (and size) by a copy of the image, as MakeGraphic would.
  bool UpdateGraphic(int graphic, int image);
  bool DeleteGraphic(int graphic);
  void DeleteAllGraphics();
  bool GraphicSize(int graphic, int& width, int& height) const;
  // The graphic's BGRA pixels (pitch = width * 4); null for a bad or lost handle.
  const uint8_t* GraphicPixels(int graphic) const;
  int GraphicCount() const;

  // Device loss, as a GPU renderer would suffer it: every graphic's pixels are dropped (the
  // handles stay; drawing them fails) and TakeGraphicsLost reports true once, so the engine
  // deletes and re-makes its graphics from its soft images.
  void DropGraphicPixels();
  bool TakeGraphicsLost();

  // ---- Drawing ---------------------------------------------------------------------------

  // kBackBuffer or a graphic; false (target unchanged) for a bad or lost graphic.
  bool SetDrawTarget(int graphic);
  int DrawTarget() const { return target_; }
  // Mode and parameter (clamped to 0..255) for the following draws.
  void SetBlendMode(BlendMode mode, int param);
  BlendMode blendMode() const { return mode_; }
  int blendParam() const { return param_; }

  // Every pixel of the target becomes black: (0, 0, 0, 255) in the back buffer, transparent
  // (0, 0, 0, 0) in a graphic. Not blended.
  bool Clear();

  // The draws below return false when a handle is bad or lost, or when the graphic is the
  // current target itself; everything else (including draws clipped away) returns true.
  // All of them blend with the current mode and clip to the target.

  // The whole graphic with its top-left at (x, y).
  bool DrawGraphic(int graphic, int x, int y, bool trans);
  // The rectangle (sx, sy, w, h) of the graphic, its top-left at (x, y). The rectangle is
  // first cut to the graphic; source pixel (sx + i, sy + j) always lands on (x + i, y + j).
  bool DrawGraphicRect(int graphic, int sx, int sy, int w, int h, int x, int y, bool trans);
  // The whole graphic stretched into (x1, y1)-(x2, y2), x2 and y2 exclusive; an empty or
  // reversed rectangle draws nothing. Bilinear, on the straight (non-premultiplied) bytes:
  //   column i of the rectangle (width DW) samples source column u = ((2i + 1) * SW * 65536)
  //   / (2 DW) - 32768 in 16.16 (u < 0 -> 0): index ix = u >> 16, fraction fx = (u >> 8) & 255,
  //   and ix >= SW - 1 -> ix = SW - 1, fx = 0; rows likewise (iy, fy). Per byte k:
  //     h(y) = (P(ix, y) * (256 - fx) + P(ix + 1, y) * fx + 128) >> 8
  //     s    = (h(iy) * (256 - fy) + h(iy + 1) * fy + 128) >> 8
  //   and s is blended as a source pixel. A 1:1 rectangle reproduces the graphic exactly.
  bool DrawStretched(int graphic, int x1, int y1, int x2, int y2, bool trans);
  // A box (x1, y1)-(x2, y2), x2 and y2 exclusive, in the colour with weight a = p in alpha
  // mode, 255 in mode None. The outline is the one-pixel frame of that box.
  bool DrawBox(int x1, int y1, int x2, int y2, Rgb colour, bool filled);
  // The graphic at (x, y) through a rule graphic laid top-left on its top-left (only the
  // area both cover is drawn). The graphic's own alpha is ignored; with the rule value m at a
  // pixel (its blue byte), border b (0..255) and range R (0..255):
  //   r = R + 1,  c = 256 - ((b * (65536 / r + 256)) >> 8),
  //   t = clamp(m * 256 / r + c, 0, 255)
  // and the pixel is blended with weight a = t in mode None, (t * p + 127) / 255 in alpha
  // mode. Border 0 shows the whole graphic; range 1 gives a hard edge, 64 a soft one.
  bool DrawRuled(int graphic, int x, int y, int rule, int border, int range);
  // Copies the back-buffer rectangle (x1, y1)-(x2, y2) into the graphic. False unless the
  // rectangle lies inside the back buffer and has exactly the graphic's size.
  bool CaptureBackBuffer(int x1, int y1, int x2, int y2, int graphic);

  // ---- Frames ----------------------------------------------------------------------------

  // The finished back buffer: B, G, R, A bytes, pitch = width * 4 (rasterises pending draws).
  const uint8_t* BackBufferPixels();
  // Ends a frame for presenting; true when the back buffer differs from the last frame's.
  bool FinishFrame();
  // Frames whose rasterising FinishFrame skipped (for tests and statistics).
  int64_t skippedFrames() const { return skippedFrames_; }

 private:
  struct SoftImage {
    bool used = false;
    bool palette = false;
    bool withAlpha = true;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> paletteBgra;  // 256 x B, G, R, A
  };
  struct Graphic {
    bool used = false;
    bool lost = false;
    int width = 0;
    int height = 0;
    uint64_t version = 0;       // changes whenever the pixels change
    uint64_t pendingStamp = 0;  // == flushStamp_ while an unrasterised draw reads it
    std::vector<uint8_t> pixels;
  };
  enum class Op : uint8_t { Clear, Rect, Stretched, Box, Ruled };
  // One recorded back-buffer draw. Versions pin the graphics' contents.
  struct DrawRecord {
    Op op = Op::Clear;
    BlendMode mode = BlendMode::None;
    uint8_t param = 255;
    bool trans = false;
    int graphic = -1;
    int rule = -1;
    uint64_t version = 0;
    uint64_t ruleVersion = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // destination point or rectangle
    int sx = 0, sy = 0, w = 0, h = 0;    // source rectangle; border/range in sx/sy for Ruled
    Rgb colour;
    bool operator==(const DrawRecord&) const = default;
  };

  const SoftImage* Image(int image) const;
  Graphic* Live(int graphic);
  const Graphic* Live(int graphic) const;
  int NewGraphic();
  // Pixel buffers of deleted large graphics are kept (a few) for the next large graphic, so that
  // remaking the full-screen graphics (a load, a rebuild, each transition's snapshot) does not
  // fault in fresh pages every time.
  void ReleasePixels(std::vector<uint8_t>& pixels);
  void ReservePixels(std::vector<uint8_t>& pixels, size_t bytes);
  bool CopyImageInto(Graphic& g, const SoftImage& image, bool asRule);
  void BeforeChange(Graphic& g);
  void Touched(Graphic& g) { g.version = ++versionCounter_; }
  // A record of a draw of the graphic in the present blend state; empty when the graphic is
  // missing or lost or is the draw target.
  std::optional<DrawRecord> GraphicRecord(Op op, int graphic, bool trans) const;
  bool Submit(const DrawRecord& record);
  void Execute(const DrawRecord& record, uint8_t* pixels, int width, int height);
  void Flush();

  int width_;
  int height_;
  std::vector<uint8_t> backBuffer_;

  std::vector<SoftImage> images_;
  std::vector<int> freeImages_;
  std::vector<Graphic> graphics_;
  std::vector<int> freeGraphics_;
  std::vector<std::vector<uint8_t>> spareBuffers_;
  uint64_t versionCounter_ = 0;
  bool graphicsLost_ = false;

  int target_ = kBackBuffer;
  BlendMode mode_ = BlendMode::None;
  int param_ = 255;

  std::vector<DrawRecord> frame_;     // back-buffer draws of the frame being built
  std::vector<DrawRecord> previous_;  // the last finished frame's draws
  size_t rasterised_ = 0;             // how many of frame_ are already in the back buffer
  uint64_t flushStamp_ = 1;
  bool resized_ = true;
  int64_t skippedFrames_ = 0;
  std::unique_ptr<raster::Scratch> scratch_;
};

}  // namespace tova::platform
