// Fast rule draw: the opacity of each of the 256 rule values is worked out once per draw
// (with the blend parameter folded in), then every row turns rule values into weights by table
// and blends with the per-pixel row kernel.
#include <algorithm>
#include <cstdint>

#include "platform/renderer_raster.h"

namespace tova::platform::raster::fast {

void DrawRuled(Surface dst, Source src, Source rule, int x, int y, int border, int range, Blend b, Scratch& s) {
  Clipped c;
  int w = std::min(src.width, rule.width), h = std::min(src.height, rule.height);
  if (!ClipRect(dst.width, dst.height, w, h, x, y, 0, 0, w, h, c)) return;

  uint8_t weights[256];
  for (int m = 0; m < 256; ++m) {
    int t = RuleOpacity(m, border, range);
    weights[m] = static_cast<uint8_t>(b.mode == BlendMode::Alpha ? Div255(static_cast<uint32_t>(t * b.param)) : t);
  }

  s.alphas.resize(static_cast<size_t>(c.w));
  for (int j = 0; j < c.h; ++j) {
    const uint8_t* ruleRow = rule.pixels + (static_cast<size_t>(c.sy + j) * rule.width + c.sx) * 4;
    for (int i = 0; i < c.w; ++i) s.alphas[i] = weights[ruleRow[i * 4]];
    uint8_t* d = dst.pixels + (static_cast<size_t>(c.y + j) * dst.width + c.x) * 4;
    const uint8_t* p = src.pixels + (static_cast<size_t>(c.sy + j) * src.width + c.sx) * 4;
    BlendRow(d, p, c.w, RowWeight::PerPixel, 255, s.alphas.data());
  }
}

}  // namespace tova::platform::raster::fast
