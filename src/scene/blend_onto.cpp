/*
 * Wraps the renderer's soft images as pixel views and hands them to BlendPixels, which does the
 * blend and clipping. If either size cannot be read or either image uses a palette, dst is left
 * untouched.
 */
#include "scene/blend_onto.h"

#include "app/engine.h"
#include "scene/pixel_blend.h"

namespace tova {

void BlendOnto(Engine& engine, int dst, int x, int y, int src) {
  platform::Renderer& renderer = engine.platform->renderer();
  int dstWidth = 0, dstHeight = 0, srcWidth = 0, srcHeight = 0;
  if (!renderer.SoftImageSize(dst, dstWidth, dstHeight) || !renderer.SoftImageSize(src, srcWidth, srcHeight)) return;
  if (renderer.IsPaletteImage(dst) || renderer.IsPaletteImage(src)) return;
  const PixelView to{renderer.SoftImagePixels(dst), dstWidth, dstHeight, renderer.SoftImagePitch(dst)};
  const ConstPixelView from{renderer.SoftImagePixels(src), srcWidth, srcHeight, renderer.SoftImagePitch(src)};
  BlendPixels(to, x, y, from);
}

}  // namespace tova
