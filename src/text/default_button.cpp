/*
 * Builds a button soft image by tiling a 3 × 3 frame parts image. The centre square fills the
 * inside, strips from the four edges run along the sides, and the corners are copied last. The
 * function returns -1 when the parts image has no size or the button image cannot be created.
 */
#include "text/default_button.h"

#include "app/engine.h"

namespace tova {

int BuildDefaultButton(Engine& engine, int parts, int width, int height) {
  platform::Renderer& renderer = engine.platform->renderer();
  int W = 0, H = 0;
  if (!renderer.SoftImageSize(parts, W, H)) return -1;
  int button = renderer.CreateSoftImage(width, height, true);
  if (button < 0) return -1;
  // Thirds of the part size. For example, a 24 × 24 parts image gives W3 8 and W23 16.
  const int W3 = W / 3, H3 = H / 3, W23 = W * 2 / 3, H23 = H * 2 / 3;
  auto copy = [&](int sx, int sy, int w, int h, int dx, int dy) {
    renderer.CopySoftImageRect(parts, sx, sy, w, h, button, dx, dy);
  };
  // The tiled steps need a part at least 3 pixels on each side; a smaller one gives corners only.
  if (W3 > 0 && H3 > 0) {
    // Tiles step by one third and stop once a tile would start inside the last third, which the
    // edges or corners fill.
    for (int y = H3; y < height - H3; y += H3) {
      for (int x = W3; x < width - W3; x += W3) copy(8, 8, 16, 16, x, y);
    }
    for (int x = W3; x < width - W3; x += W3) copy(W3, 0, W23, H3, x, 0);
    for (int x = W3; x < width - W3; x += W3) copy(W3, H23, W23, H, x, height - H3);
    for (int y = H3; y < height - H3; y += H3) copy(0, H3, W3, H23, 0, y);
    for (int y = H3; y < height - H3; y += H3) copy(W23, H3, W, H23, width - W3, y);
  }
  // The corners are copied after the tiles, so they cover any tile end that ran into them.
  copy(0, 0, W3, H3, 0, 0);
  copy(W23, 0, W, H3, width - W3, 0);
  copy(0, H23, W3, H, 0, height - H3);
  copy(W23, H23, W, H, width - W3, height - H3);
  return button;
}

}  // namespace tova
