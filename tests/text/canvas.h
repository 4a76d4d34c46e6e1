// A small BGRA image inside a guard frame, to see what drawing changed and that nothing was
// written outside the image.
#pragma once
#include <cstdint>
#include <vector>

#include "text/font_set_view.h"

namespace tova::test {

class GuardedCanvas {
 public:
  static constexpr int kGuard = 3;
  static constexpr uint32_t kGuardValue = 0x5A5A5A5A;

  GuardedCanvas(int width, int height, uint32_t fill)
      : width_(width), height_(height), outerWidth_(width + 2 * kGuard),
        bytes_(static_cast<size_t>(outerWidth_) * (height + 2 * kGuard) * 4) {
    for (size_t i = 0; i < bytes_.size(); i += 4) StoreBgraPixel(&bytes_[i], kGuardValue);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) Set(x, y, fill);
    }
  }

  BgraView View() {
    return BgraView{&bytes_[Offset(0, 0)], width_, height_, outerWidth_ * 4};
  }
  uint32_t At(int x, int y) const { return LoadBgraPixel(&bytes_[Offset(x, y)]); }
  void Set(int x, int y, uint32_t value) { StoreBgraPixel(&bytes_[Offset(x, y)], value); }

  // True when every pixel of the frame around the image still holds the guard value.
  bool GuardIntact() const {
    for (int y = -kGuard; y < height_ + kGuard; ++y) {
      for (int x = -kGuard; x < width_ + kGuard; ++x) {
        const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
        if (!inside && At(x, y) != kGuardValue) return false;
      }
    }
    return true;
  }

 private:
  size_t Offset(int x, int y) const {
    return (static_cast<size_t>(y + kGuard) * outerWidth_ + static_cast<size_t>(x + kGuard)) * 4;
  }
  int width_, height_, outerWidth_;
  std::vector<uint8_t> bytes_;
};

}  // namespace tova::test
