#include "app/window_icon.h"

#include <optional>

#include "app/engine.h"
#include "platform/files.h"
#include "platform/png.h"

namespace tova {

namespace {

// Inside a rectangle with corners rounded to radius r (pixel centres).
bool InRoundedRect(int x, int y, int left, int top, int right, int bottom, int r) {
  if (x < left || x > right || y < top || y > bottom) return false;
  const int cx = x < left + r ? left + r : (x > right - r ? right - r : x);
  const int cy = y < top + r ? top + r : (y > bottom - r ? bottom - r : y);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

void Put(IconPicture& icon, int x, int y, uint8_t b, uint8_t g, uint8_t r) {
  uint8_t* p = &icon.bgra[(static_cast<size_t>(y) * icon.width + x) * 4];
  p[0] = b;
  p[1] = g;
  p[2] = r;
  p[3] = 255;
}

}  // namespace

IconPicture DefaultWindowIcon(int size) {
  IconPicture icon;
  if (size < 8) size = 8;
  icon.width = size;
  icon.height = size;
  icon.bgra.assign(static_cast<size_t>(size) * size * 4, 0);  // transparent
  const int u = size / 16;  // one unit of the 16-unit design grid
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!InRoundedRect(x, y, 0, 0, size - 1, size - 1, 3 * u)) continue;
      Put(icon, x, y, 120, 60, 40);  // deep blue tile
      // The balloon: a rounded body with a tail at its lower left.
      const bool body = InRoundedRect(x, y, 3 * u, 3 * u, 13 * u - 1, 10 * u - 1, 2 * u);
      const int tx = x - 5 * u, ty = y - 10 * u;
      const bool tail = ty >= 0 && ty < 3 * u && tx >= 0 && tx < 3 * u - ty;
      if (body || tail) Put(icon, x, y, 250, 250, 250);
      // Three dots of text in the balloon.
      for (int dot = 0; dot < 3; ++dot) {
        const int dx = x - (5 * u + dot * 3 * u), dy = y - (6 * u + u / 2);
        if (dx * dx + dy * dy <= u * u) Put(icon, x, y, 120, 60, 40);
      }
    }
  }
  return icon;
}

IconPicture GameWindowIcon() {
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(kIconFile);
  if (bytes) {
    std::optional<platform::PngPicture> png = platform::DecodePng(bytes->data(), bytes->size());
    if (png && png->width <= kMaxIconSide && png->height <= kMaxIconSide) {
      return IconPicture{png->width, png->height, std::move(png->bgra)};
    }
  }
  return DefaultWindowIcon(32);
}

void ApplyWindowIcon(Engine& engine) {
  const IconPicture icon = GameWindowIcon();
  engine.platform->SetWindowIcon(icon.width, icon.height, icon.bgra.data());
}

}  // namespace tova
