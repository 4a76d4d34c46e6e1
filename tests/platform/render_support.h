// Small helpers for the renderer tests: graphics made from pixel lists, and pictures of the
// back buffer or a graphic for FramesEqual.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/renderer.h"
#include "support/frame_check.h"

namespace tova::test {

using Bgra = std::array<uint8_t, 4>;

// A 32-bit soft image filled by pixel(x, y) -> B, G, R, A.
inline int MakeImage(platform::Renderer& r, int w, int h, const std::function<Bgra(int, int)>& pixel) {
  int image = r.CreateSoftImage(w, h);
  uint8_t* p = r.SoftImagePixels(image);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Bgra v = pixel(x, y);
      std::memcpy(p + (static_cast<size_t>(y) * w + x) * 4, v.data(), 4);
    }
  }
  return image;
}

// A graphic made from such an image (the image is deleted again).
inline int MakeGraphicOf(platform::Renderer& r, int w, int h, const std::function<Bgra(int, int)>& pixel) {
  int image = MakeImage(r, w, h, pixel);
  int graphic = r.MakeGraphic(image);
  r.DeleteSoftImage(image);
  return graphic;
}

inline Picture SolidPicture(int w, int h, Bgra value) {
  Picture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (size_t i = 0; i < p.bgra.size(); i += 4) std::memcpy(&p.bgra[i], value.data(), 4);
  return p;
}

inline Bgra PixelOf(const Picture& p, int x, int y) {
  Bgra v;
  std::memcpy(v.data(), &p.bgra[(static_cast<size_t>(y) * p.width + x) * 4], 4);
  return v;
}

inline void SetPixel(Picture& p, int x, int y, Bgra v) {
  std::memcpy(&p.bgra[(static_cast<size_t>(y) * p.width + x) * 4], v.data(), 4);
}

inline Picture BackBufferPicture(platform::Renderer& r) {
  Picture p{r.screenWidth(), r.screenHeight(), {}};
  const uint8_t* pixels = r.BackBufferPixels();
  p.bgra.assign(pixels, pixels + static_cast<size_t>(p.width) * p.height * 4);
  return p;
}

inline Picture GraphicPicture(const platform::Renderer& r, int graphic) {
  Picture p;
  if (!r.GraphicSize(graphic, p.width, p.height) || !r.GraphicPixels(graphic)) return p;
  const uint8_t* pixels = r.GraphicPixels(graphic);
  p.bgra.assign(pixels, pixels + static_cast<size_t>(p.width) * p.height * 4);
  return p;
}

}  // namespace tova::test
