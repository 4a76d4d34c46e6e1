// The renderer's drawing state and frames: draw calls into the back buffer are recorded as a
// display list and rasterised lazily; a frame whose list equals the previous one (same calls,
// same graphic versions, starting with a clear) is not rasterised again.
#include "platform/renderer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/renderer_raster.h"

namespace tova::platform {
namespace {

// Records reserved up front: a page of glyphs plus the scene, so frames do not allocate.
constexpr size_t kReservedRecords = 4096;

// Keeps each side within 1..kMaxPictureSide so the back buffer is never empty; a requested width
// of 0 becomes 1.
int ClampSide(int side) { return std::clamp(side, 1, kMaxPictureSide); }

}  // namespace

Renderer::Renderer(int screenWidth, int screenHeight)
    : width_(ClampSide(screenWidth)), height_(ClampSide(screenHeight)), scratch_(std::make_unique<raster::Scratch>()) {
  // The back buffer starts opaque black, and both record lists get their capacity before the first
  // frame.
  backBuffer_.resize(static_cast<size_t>(width_) * height_ * 4);
  raster::Fill(raster::Surface{backBuffer_.data(), width_, height_}, 0, 0, 0, 255);
  frame_.reserve(kReservedRecords);
  previous_.reserve(kReservedRecords);
}

Renderer::~Renderer() = default;

void Renderer::ResizeBackBuffer(int width, int height) {
  // The old buffer and whatever was drawn into it this frame are gone with it.
  width_ = ClampSide(width);
  height_ = ClampSide(height);
  // Emptying previous_ and setting resized_ makes the next FinishFrame rasterise and report a
  // change. Bumping flushStamp_ makes every graphic's pendingStamp stale, because the records it
  // marked are gone.
  backBuffer_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  raster::Fill(raster::Surface{backBuffer_.data(), width_, height_}, 0, 0, 0, 255);
  frame_.clear();
  previous_.clear();
  rasterised_ = 0;
  ++flushStamp_;
  resized_ = true;
}

// ---- Drawing state ----------------------------------------------------------------------------

bool Renderer::SetDrawTarget(int graphic) {
  if (graphic != kBackBuffer) {
    const Graphic* g = Live(graphic);
    if (!g || g->lost) return false;
  }
  target_ = graphic;
  return true;
}

void Renderer::SetBlendMode(BlendMode mode, int param) {
  mode_ = mode;
  param_ = std::clamp(param, 0, 255);
}

// ---- Draw calls -------------------------------------------------------------------------------

bool Renderer::Clear() {
  DrawRecord r;
  r.op = Op::Clear;
  // The back buffer is cleared to opaque black; a graphic is cleared to transparent black.
  r.param = target_ == kBackBuffer ? 255 : 0;  // the alpha the target is cleared to
  return Submit(r);
}

bool Renderer::DrawGraphic(int graphic, int x, int y, bool trans) {
  const Graphic* g = Live(graphic);
  if (!g) return false;
  return DrawGraphicRect(graphic, 0, 0, g->width, g->height, x, y, trans);
}

std::optional<Renderer::DrawRecord> Renderer::GraphicRecord(Op op, int graphic, bool trans) const {
  const Graphic* g = Live(graphic);
  // Refuses a lost graphic and drawing a graphic into itself. The stored version makes a record
  // unequal to last frame's once the graphic's pixels change, which stops a stale frame from being
  // skipped.
  if (!g || g->lost || graphic == target_) return std::nullopt;
  DrawRecord r;
  r.op = op;
  r.mode = mode_;
  r.param = static_cast<uint8_t>(param_);
  r.trans = trans;
  r.graphic = graphic;
  r.version = g->version;
  return r;
}

bool Renderer::DrawGraphicRect(int graphic, int sx, int sy, int w, int h, int x, int y, bool trans) {
  std::optional<DrawRecord> r = GraphicRecord(Op::Rect, graphic, trans);
  if (!r) return false;
  r->x1 = x;
  r->y1 = y;
  r->sx = sx;
  r->sy = sy;
  r->w = w;
  r->h = h;
  return Submit(*r);
}

bool Renderer::DrawStretched(int graphic, int x1, int y1, int x2, int y2, bool trans) {
  std::optional<DrawRecord> r = GraphicRecord(Op::Stretched, graphic, trans);
  if (!r) return false;
  r->x1 = x1;
  r->y1 = y1;
  r->x2 = x2;
  r->y2 = y2;
  return Submit(*r);
}

bool Renderer::DrawBox(int x1, int y1, int x2, int y2, Rgb colour, bool filled) {
  DrawRecord r;
  r.op = Op::Box;
  r.mode = mode_;
  r.param = static_cast<uint8_t>(param_);
  r.colour = colour;
  auto box = [&](int left, int top, int right, int bottom) {
    r.x1 = left;
    r.y1 = top;
    r.x2 = right;
    r.y2 = bottom;
    return Submit(r);
  };
  // A filled box, or an outline with no width or height, is one record.
  if (filled || x2 <= x1 || y2 <= y1) return box(x1, y1, x2, y2);
  // The frame as four boxes that do not overlap, so a translucent outline blends once.
  bool ok = box(x1, y1, x2, y1 + 1);
  if (y2 - 1 > y1) ok = box(x1, y2 - 1, x2, y2) && ok;
  ok = box(x1, y1 + 1, x1 + 1, y2 - 1) && ok;
  if (x2 - 1 > x1) ok = box(x2 - 1, y1 + 1, x2, y2 - 1) && ok;
  return ok;
}

bool Renderer::DrawRuled(int graphic, int x, int y, int rule, int border, int range) {
  std::optional<DrawRecord> r = GraphicRecord(Op::Ruled, graphic, false);
  const Graphic* m = Live(rule);
  if (!r || !m || m->lost || rule == target_) return false;
  r->rule = rule;
  r->ruleVersion = m->version;
  r->x1 = x;
  r->y1 = y;
  // The sx and sy fields carry border and range for this op, clamped to 0..255.
  r->sx = std::clamp(border, 0, 255);
  r->sy = std::clamp(range, 0, 255);
  return Submit(*r);
}

bool Renderer::CaptureBackBuffer(int x1, int y1, int x2, int y2, int graphic) {
  Graphic* g = Live(graphic);
  if (!g || g->lost) return false;
  if (x1 < 0 || y1 < 0 || x2 > width_ || y2 > height_) return false;
  if (x2 - x1 != g->width || y2 - y1 != g->height) return false;
  // Records still pending for the back buffer are rasterised first, so the copy holds everything
  // drawn so far.
  Flush();
  size_t rowBytes = static_cast<size_t>(g->width) * 4;
  for (int j = 0; j < g->height; ++j) {
    std::memcpy(g->pixels.data() + j * rowBytes, backBuffer_.data() + ((static_cast<size_t>(y1) + j) * width_ + x1) * 4,
                rowBytes);
  }
  Touched(*g);
  return true;
}

// ---- Recording and rasterising ----------------------------------------------------------------

bool Renderer::Submit(const DrawRecord& record) {
  if (target_ == kBackBuffer) {
    // Drawing to the back buffer is only recorded. pendingStamp marks each graphic that an
    // unflushed record still reads.
    frame_.push_back(record);
    if (record.graphic >= 0) graphics_[record.graphic].pendingStamp = flushStamp_;
    if (record.rule >= 0) graphics_[record.rule].pendingStamp = flushStamp_;
    return true;
  }
  Graphic& target = graphics_[target_];
  // Drawing into a graphic runs at once. Pending back-buffer records that read this graphic are
  // flushed first, so they use its old pixels.
  BeforeChange(target);
  Execute(record, target.pixels.data(), target.width, target.height);
  Touched(target);
  return true;
}

void Renderer::BeforeChange(Graphic& g) {
  // Flush raises flushStamp_, so a graphic's stamp equals the current one only if a record since
  // the last flush uses it.
  if (g.pendingStamp == flushStamp_ && rasterised_ < frame_.size()) Flush();
}

void Renderer::Execute(const DrawRecord& r, uint8_t* pixels, int width, int height) {
  raster::Surface dst{pixels, width, height};
  raster::Blend blend{r.mode, r.param, r.trans};
  auto source = [&](int handle) {
    const Graphic& g = graphics_[handle];
    return raster::Source{g.pixels.data(), g.width, g.height};
  };
  raster::Scratch& s = *scratch_;
  switch (r.op) {
    case Op::Clear:
      raster::Fill(dst, 0, 0, 0, r.param);
      break;
    case Op::Rect:
      raster::fast::DrawRect(dst, source(r.graphic), r.x1, r.y1, r.sx, r.sy, r.w, r.h, blend, s);
      break;
    case Op::Stretched:
      raster::fast::DrawStretched(dst, source(r.graphic), r.x1, r.y1, r.x2, r.y2, blend, s);
      break;
    case Op::Box:
      raster::fast::FillBox(dst, r.x1, r.y1, r.x2, r.y2, r.colour.r, r.colour.g, r.colour.b, blend, s);
      break;
    case Op::Ruled:
      raster::fast::DrawRuled(dst, source(r.graphic), source(r.rule), r.x1, r.y1, r.sx, r.sy, blend, s);
      break;
  }
}

void Renderer::Flush() {
  // rasterised_ counts the records already executed, so a later flush continues where an earlier
  // one stopped.
  for (; rasterised_ < frame_.size(); ++rasterised_) Execute(frame_[rasterised_], backBuffer_.data(), width_, height_);
  ++flushStamp_;
}

const uint8_t* Renderer::BackBufferPixels() {
  Flush();
  return backBuffer_.data();
}

bool Renderer::FinishFrame() {
  if (frame_.empty()) {
    // Nothing drawn: the back buffer holds what it held.
    bool changed = resized_;
    resized_ = false;
    return changed;
  }
  // Equal calls give an equal picture only when they do not build on the old one.
  bool same = !resized_ && frame_.front().op == Op::Clear && frame_ == previous_;
  // If part of this frame was already flushed, the back buffer has changed, so the rest is flushed
  // rather than skipped.
  if (same && rasterised_ == 0) ++skippedFrames_;
  else Flush();
  ++flushStamp_;
  // The swap keeps the reserved capacity of both lists and leaves this frame in previous_ for the
  // next comparison.
  std::swap(frame_, previous_);
  frame_.clear();
  rasterised_ = 0;
  resized_ = false;
  return !same;
}

}  // namespace tova::platform
