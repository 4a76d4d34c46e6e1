// The software renderer: soft images (CPU-side pictures), graphics (drawable copies), and the
// drawing operations into the back buffer or into a graphic. Handles are small integers,
// -1 = none. Exact per-pixel formulas are documented on each operation.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tova::platform {

enum class BlendMode { None, Alpha };

constexpr int kBackBuffer = -1;

class Renderer {
 public:
  Renderer(int screenWidth, int screenHeight);

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // The finished back buffer: B, G, R, A bytes, pitch = width * 4.
  const uint8_t* BackBufferPixels();
  // Ends a frame for presenting; true when the back buffer differs from the last frame's.
  bool FinishFrame();

 private:
  int width_;
  int height_;
  std::vector<uint8_t> backBuffer_;
};

}  // namespace tova::platform
