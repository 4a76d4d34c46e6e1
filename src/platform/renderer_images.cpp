// Soft images and graphics: the two handle tables, pixel access, fill and rectangle copy, and
// making graphics from soft images.
#include <algorithm>
#include <cstring>

#include "platform/renderer.h"
#include "platform/renderer_raster.h"

namespace tova::platform {
namespace {

// Both sides must lie in 1..kMaxPictureSide, so width * height * 4 stays within 16384 * 16384 * 4
// bytes.
bool ValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// Buffers of small graphics (glyphs, buttons) keep their memory for the next graphic that
// reuses the handle; large ones go to the spares, up to kSpareBuffers of at most
// kSpareBufferBytes each (a 2560 x 1440 screen), and the rest give their memory back.
constexpr size_t kKeptBufferBytes = 64 * 1024;
constexpr size_t kSpareBuffers = 2;
constexpr size_t kSpareBufferBytes = size_t{2560} * 1440 * 4;

// A free slot of a table (reusing freed handles first).
template <class Slot>
int Allocate(std::vector<Slot>& slots, std::vector<int>& freeList) {
  // Freed handles come back last-freed first. A reused slot still holds its old fields, so every
  // create path must set every field it relies on.
  if (!freeList.empty()) {
    int handle = freeList.back();
    freeList.pop_back();
    return handle;
  }
  slots.emplace_back();
  return static_cast<int>(slots.size()) - 1;
}

}  // namespace

// ---- Soft images -----------------------------------------------------------------------------

const Renderer::SoftImage* Renderer::Image(int image) const {
  // This returns null for a negative, out-of-range or deleted handle.
  if (image < 0 || image >= static_cast<int>(images_.size()) || !images_[image].used) return nullptr;
  return &images_[image];
}

// assign zeroes the whole buffer even when the reused slot already held pixels, and clearing
// paletteBgra drops a palette left by an earlier palette image.
int Renderer::CreateSoftImage(int width, int height, bool withAlpha) {
  if (!ValidSize(width, height)) return -1;
  int handle = Allocate(images_, freeImages_);
  SoftImage& image = images_[handle];
  image.used = true;
  image.palette = false;
  image.withAlpha = withAlpha;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  image.paletteBgra.clear();
  return handle;
}

// The checks run before the move, so on -1 the caller's vector is left untouched. A larger vector
// is cut down to exactly width * height * 4 bytes by resize.
int Renderer::AdoptSoftImage(int width, int height, std::vector<uint8_t>&& bgra, bool withAlpha) {
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  if (!ValidSize(width, height) || bgra.size() < bytes) return -1;
  int handle = Allocate(images_, freeImages_);
  SoftImage& image = images_[handle];
  image.used = true;
  image.palette = false;
  image.withAlpha = withAlpha;
  image.width = width;
  image.height = height;
  image.pixels = std::move(bgra);
  image.pixels.resize(bytes);
  image.paletteBgra.clear();
  return handle;
}

// memset writes the byte i into all four bytes of entry i, which gives the grey ramp (i, i, i, i)
// the header promises.
int Renderer::CreatePaletteImage(int width, int height) {
  if (!ValidSize(width, height)) return -1;
  int handle = Allocate(images_, freeImages_);
  SoftImage& image = images_[handle];
  image.used = true;
  image.palette = true;
  image.withAlpha = true;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, 0);
  image.paletteBgra.resize(256 * 4);
  for (int i = 0; i < 256; ++i) std::memset(&image.paletteBgra[i * 4], i, 4);
  return handle;
}

// Assigning a default SoftImage sets used to false, so Image and every accessor reject the handle
// until it is given out again.
bool Renderer::DeleteSoftImage(int image) {
  if (!Image(image)) return false;
  SoftImage& slot = images_[image];
  slot = SoftImage{};
  freeImages_.push_back(image);
  return true;
}

bool Renderer::SoftImageSize(int image, int& width, int& height) const {
  const SoftImage* i = Image(image);
  if (!i) return false;
  width = i->width;
  height = i->height;
  return true;
}

bool Renderer::IsPaletteImage(int image) const {
  const SoftImage* i = Image(image);
  return i && i->palette;
}

bool Renderer::SoftImageHasAlpha(int image) const {
  const SoftImage* i = Image(image);
  return i && i->withAlpha;
}

uint8_t* Renderer::SoftImagePixels(int image) {
  return Image(image) ? images_[image].pixels.data() : nullptr;
}

const uint8_t* Renderer::SoftImagePixels(int image) const {
  const SoftImage* i = Image(image);
  return i ? i->pixels.data() : nullptr;
}

// Palette images use one byte per pixel, 32-bit images four.
int Renderer::SoftImagePitch(int image) const {
  const SoftImage* i = Image(image);
  if (!i) return 0;
  return i->palette ? i->width : i->width * 4;
}

// The entry is stored in memory order B, G, R, A, the same order graphics use.
bool Renderer::SetPaletteEntry(int image, int index, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const SoftImage* i = Image(image);
  if (!i || !i->palette || index < 0 || index > 255) return false;
  uint8_t* entry = &images_[image].paletteBgra[index * 4];
  entry[0] = b;
  entry[1] = g;
  entry[2] = r;
  entry[3] = a;
  return true;
}

// The bytes are passed as b, g, r, a because Fill takes them in memory order.
bool Renderer::FillSoftImage(int image, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const SoftImage* i = Image(image);
  if (!i || i->palette) return false;
  raster::Fill(raster::Surface{images_[image].pixels.data(), i->width, i->height}, b, g, r, a);
  return true;
}

// Like the draws, a rectangle that is clipped away entirely still counts as success and returns
// true; only bad handles or mixed kinds return false.
bool Renderer::CopySoftImageRect(int src, int sx, int sy, int w, int h, int dst, int dx, int dy) {
  const SoftImage* from = Image(src);
  const SoftImage* to = Image(dst);
  if (!from || !to || from->palette != to->palette) return false;
  raster::Clipped c;
  if (!raster::ClipRect(to->width, to->height, from->width, from->height, dx, dy, sx, sy, w, h, c)) return true;
  size_t bytes = from->palette ? 1 : 4;
  size_t rowBytes = c.w * bytes;
  const uint8_t* source = from->pixels.data();
  uint8_t* target = images_[dst].pixels.data();
  // Rows go bottom-up when copying downward within one image, so no row is read after it
  // was overwritten; memmove handles overlap within a row.
  bool upward = src != dst || c.y <= c.sy;
  // Example in one image: sy = 0, dy = 1, h = 3. Rows 2, 1 and 0 are copied to 3, 2 and 1 in that
  // order, so source row 1 is read before it is overwritten.
  for (int k = 0; k < c.h; ++k) {
    int j = upward ? k : c.h - 1 - k;
    std::memmove(target + ((static_cast<size_t>(c.y) + j) * to->width + c.x) * bytes,
                 source + ((static_cast<size_t>(c.sy) + j) * from->width + c.sx) * bytes, rowBytes);
  }
  return true;
}

// Live count = slots ever made minus slots waiting on the free list.
int Renderer::SoftImageCount() const { return static_cast<int>(images_.size() - freeImages_.size()); }

// ---- Graphics ---------------------------------------------------------------------------------

Renderer::Graphic* Renderer::Live(int graphic) {
  // Lost graphics are still returned here; callers that need pixels check lost themselves.
  if (graphic < 0 || graphic >= static_cast<int>(graphics_.size()) || !graphics_[graphic].used) return nullptr;
  return &graphics_[graphic];
}

const Renderer::Graphic* Renderer::Live(int graphic) const {
  if (graphic < 0 || graphic >= static_cast<int>(graphics_.size()) || !graphics_[graphic].used) return nullptr;
  return &graphics_[graphic];
}

// Buffers of up to kKeptBufferBytes stay with the slot with their capacity intact. Larger ones
// move to the spares if they fit and there is room. The final swap frees whatever the vector still
// owns, which covers a buffer that was too big or found the spares full.
void Renderer::ReleasePixels(std::vector<uint8_t>& pixels) {
  const size_t capacity = pixels.capacity();
  pixels.clear();
  if (capacity <= kKeptBufferBytes) return;
  if (capacity <= kSpareBufferBytes && spareBuffers_.size() < kSpareBuffers) {
    spareBuffers_.push_back(std::move(pixels));
  }
  std::vector<uint8_t>().swap(pixels);
}

// Among the spares that are large enough, the smallest is taken. Example: with spares of 14.7 MB
// and 8 MB, a request for 8 MB takes the 8 MB one. Once the swap has moved the graphic's old
// buffer into the picked spare's slot, erase discards it.
void Renderer::ReservePixels(std::vector<uint8_t>& pixels, size_t bytes) {
  if (pixels.capacity() >= bytes || bytes <= kKeptBufferBytes) return;
  auto best = spareBuffers_.end();
  for (auto it = spareBuffers_.begin(); it != spareBuffers_.end(); ++it) {
    if (it->capacity() >= bytes && (best == spareBuffers_.end() || it->capacity() < best->capacity())) best = it;
  }
  if (best == spareBuffers_.end()) return;
  pixels.swap(*best);
  spareBuffers_.erase(best);
}

// Touched gives the slot a new version, so records of draws made with an earlier graphic on the
// same handle never compare equal to draws of this one. Callers set width, height and pixels
// themselves.
int Renderer::NewGraphic() {
  int handle = Allocate(graphics_, freeGraphics_);
  Graphic& g = graphics_[handle];
  g.used = true;
  g.lost = false;
  g.pendingStamp = 0;
  Touched(g);
  return handle;
}

// This clears lost, so copying into a graphic whose pixels were dropped makes it drawable again.
// It returns true on every path.
bool Renderer::CopyImageInto(Graphic& g, const SoftImage& image, bool asRule) {
  size_t count = static_cast<size_t>(image.width) * image.height;
  g.width = image.width;
  g.height = image.height;
  g.lost = false;
  if (!image.palette && !asRule) {
    // The common case, a plain copy: no clearing of the new pixels first, no per-pixel branch.
    ReservePixels(g.pixels, count * 4);
    g.pixels.assign(image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(count * 4));
    if (!image.withAlpha) {
      for (size_t i = 3; i < count * 4; i += 4) g.pixels[i] = 255;
    }
    Touched(g);
    return true;
  }
  // For a palette image this path looks each index up in paletteBgra. For a rule graphic, memset
  // spreads the blue byte colour[0] over B, G and R.
  ReservePixels(g.pixels, count * 4);
  g.pixels.resize(count * 4);
  uint8_t* out = g.pixels.data();
  const uint8_t* in = image.pixels.data();
  for (size_t i = 0; i < count; ++i, out += 4) {
    const uint8_t* colour = image.palette ? &image.paletteBgra[in[i] * 4] : in + i * 4;
    if (asRule) {
      std::memset(out, colour[0], 3);
      out[3] = 255;
    } else {
      std::memcpy(out, colour, 4);
      if (!image.withAlpha) out[3] = 255;
    }
  }
  Touched(g);
  return true;
}

int Renderer::MakeGraphic(int image) {
  const SoftImage* i = Image(image);
  if (!i) return -1;
  int handle = NewGraphic();
  CopyImageInto(graphics_[handle], *i, false);
  return handle;
}

// Reserving before assign lets a large empty graphic take over a spare buffer instead of
// allocating a new one.
int Renderer::MakeEmptyGraphic(int width, int height) {
  if (!ValidSize(width, height)) return -1;
  int handle = NewGraphic();
  Graphic& g = graphics_[handle];
  g.width = width;
  g.height = height;
  ReservePixels(g.pixels, static_cast<size_t>(width) * height * 4);
  g.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  return handle;
}

int Renderer::MakeRuleGraphic(int image) {
  const SoftImage* i = Image(image);
  if (!i) return -1;
  int handle = NewGraphic();
  CopyImageInto(graphics_[handle], *i, true);
  return handle;
}

// BeforeChange runs while the old pixels are still in place, before CopyImageInto replaces them
// and gives them a new version.
bool Renderer::UpdateGraphic(int graphic, int image) {
  Graphic* g = Live(graphic);
  const SoftImage* i = Image(image);
  if (!g || !i) return false;
  BeforeChange(*g);
  return CopyImageInto(*g, *i, false);
}

// If this graphic was the draw target, drawing falls back to the back buffer so the freed handle
// is never drawn into.
bool Renderer::DeleteGraphic(int graphic) {
  Graphic* g = Live(graphic);
  if (!g) return false;
  BeforeChange(*g);
  g->used = false;
  g->lost = false;
  g->width = g->height = 0;
  ReleasePixels(g->pixels);
  freeGraphics_.push_back(graphic);
  if (target_ == graphic) target_ = kBackBuffer;
  return true;
}

// Each deletion goes through DeleteGraphic, so spare-buffer handling and the target reset apply to
// every graphic.
void Renderer::DeleteAllGraphics() {
  for (int i = 0; i < static_cast<int>(graphics_.size()); ++i) {
    if (graphics_[i].used) DeleteGraphic(i);
  }
}

bool Renderer::GraphicSize(int graphic, int& width, int& height) const {
  const Graphic* g = Live(graphic);
  if (!g) return false;
  width = g->width;
  height = g->height;
  return true;
}

const uint8_t* Renderer::GraphicPixels(int graphic) const {
  const Graphic* g = Live(graphic);
  return g && !g->lost ? g->pixels.data() : nullptr;
}

int Renderer::GraphicCount() const { return static_cast<int>(graphics_.size() - freeGraphics_.size()); }

// Flush runs first, so recorded back-buffer draws that read graphics are rasterised while their
// pixels still exist. Clearing previous_ keeps the next frame from being judged equal to the last
// one and skipped.
void Renderer::DropGraphicPixels() {
  Flush();
  for (Graphic& g : graphics_) {
    if (!g.used) continue;
    g.lost = true;
    std::vector<uint8_t>().swap(g.pixels);
    Touched(g);
  }
  if (target_ != kBackBuffer) target_ = kBackBuffer;
  previous_.clear();
  graphicsLost_ = true;
}

// This reads and clears the flag, so a single loss is reported once.
bool Renderer::TakeGraphicsLost() {
  bool lost = graphicsLost_;
  graphicsLost_ = false;
  return lost;
}

}  // namespace tova::platform
