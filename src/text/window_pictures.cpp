/*
 * Creates and frees the message window's pictures, each a soft image with a graphic made from it.
 * Any failure in creation returns an empty WindowPicture, with image and graphic at -1, so callers
 * test those before use. Release deletes the graphic, deletes the image only when the caller owns
 * it, and resets the record. RemakeGraphic rebuilds a graphic from the soft image that was kept.
 */
#include "text/window_pictures.h"

#include <utility>

#include "app/engine.h"

namespace tova {

WindowPicture LoadWindowPicture(Engine& engine, const std::string& name) {
  WindowPicture picture;
  std::optional<PictureBuffer> buffer = engine.scene.calls.loadPicture(engine, name);
  // With no decoded picture, the returned picture stays empty.
  if (!buffer) return picture;
  platform::Renderer& renderer = engine.platform->renderer();
  // The decoded pixels become the picture's soft image as they are.
  const int width = buffer->width;
  const int height = buffer->height;
  // The pixel vector is moved into the renderer, which is why width and height are read out of the
  // buffer beforehand.
  int image = renderer.AdoptSoftImage(width, height, std::move(buffer->bgra), true);
  if (image < 0) return picture;
  picture.image = image;
  picture.width = width;
  picture.height = height;
  picture.graphic = renderer.MakeGraphic(image);
  return picture;
}

WindowPicture MakeFilledPicture(Engine& engine, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  WindowPicture picture;
  platform::Renderer& renderer = engine.platform->renderer();
  int image = renderer.CreateSoftImage(width, height, true);
  if (image < 0) return picture;
  renderer.FillSoftImage(image, r, g, b, a);
  picture.image = image;
  picture.width = width;
  picture.height = height;
  picture.graphic = renderer.MakeGraphic(image);
  return picture;
}

void ReleaseWindowPicture(Engine& engine, WindowPicture& picture, bool ownsImage) {
  platform::Renderer& renderer = engine.platform->renderer();
  if (picture.graphic >= 0) renderer.DeleteGraphic(picture.graphic);
  if (ownsImage && picture.image >= 0) renderer.DeleteSoftImage(picture.image);
  picture = WindowPicture{};
}

void RemakeGraphic(Engine& engine, WindowPicture& picture) {
  platform::Renderer& renderer = engine.platform->renderer();
  if (picture.graphic >= 0) renderer.DeleteGraphic(picture.graphic);
  // The soft image is left as it is; a picture without one ends with graphic -1.
  picture.graphic = picture.image >= 0 ? renderer.MakeGraphic(picture.image) : -1;
}

}  // namespace tova
