/*
 * Decodes a BMP from the game folder into a soft image and a graphic held in engine.window.panic,
 * sets the panic system screen and pauses all sound while it shows, and draws it at the letterbox
 * offset each frame. Opening and closing come in pairs: closing resumes the sound that opening
 * paused. Both release the held picture, so a repeated open does not keep the old one.
 */
#include "text/panic_screen.h"

#include <cstring>

#include "app/engine.h"
#include "platform/files.h"
#include "archive/bmp_picture.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

// The picture from the game folder (the engine's current folder) into a soft image and graphic.
WindowPicture LoadPanicPicture(Engine& engine) {
  WindowPicture picture;
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(kPanicPictureFile);
  if (!bytes) return picture;
  std::optional<PictureBuffer> decoded = DecodeBmp(bytes->data(), bytes->size());
  if (!decoded) return picture;
  platform::Renderer& renderer = engine.platform->renderer();
  int image = renderer.CreateSoftImage(decoded->width, decoded->height, true);
  if (image < 0) return picture;
  uint8_t* pixels = renderer.SoftImagePixels(image);
  int pitch = renderer.SoftImagePitch(image);
  // The rows are copied one at a time because the soft image's pitch can be wider than width × 4,
  // while the decoded BGRA rows sit back to back at width × 4 bytes.
  size_t rowBytes = static_cast<size_t>(decoded->width) * 4;
  for (int y = 0; y < decoded->height; ++y) {
    std::memcpy(pixels + static_cast<size_t>(y) * pitch, decoded->bgra.data() + y * rowBytes, rowBytes);
  }
  picture.image = image;
  picture.width = decoded->width;
  picture.height = decoded->height;
  picture.graphic = renderer.MakeGraphic(image);
  return picture;
}

}  // namespace

void OpenPanicScreen(Engine& engine) {
  engine.state.systemScreen = kScreenPanic;
  engine.inputCalls.pauseAllSound(engine);
  ReleaseWindowPicture(engine, engine.window.panic);
  engine.window.panic = LoadPanicPicture(engine);
  // Without a graphic (the read, decode or image creation failed), the opening is undone so that
  // no empty screen owns the frame.
  if (engine.window.panic.graphic < 0) {
    ReleaseWindowPicture(engine, engine.window.panic);
    engine.state.systemScreen = kScreenNone;
    // The sound was paused for a screen that never opened.
    engine.inputCalls.resumeAllSound(engine);
  }
}

void ClosePanicScreen(Engine& engine) {
  engine.state.systemScreen = kScreenNone;
  engine.inputCalls.resumeAllSound(engine);
  ReleaseWindowPicture(engine, engine.window.panic);
}

bool DrawPanicScreen(Engine& engine) {
  if (engine.window.panic.graphic < 0) return false;
  platform::Renderer& renderer = engine.platform->renderer();
  // With no blending, the picture covers the frame whatever its alpha. Alpha blending is set again
  // afterwards for whatever is drawn next.
  renderer.SetBlendMode(platform::BlendMode::None, 255);
  renderer.DrawGraphic(engine.window.panic.graphic, engine.state.letterboxX, engine.state.letterboxY, false);
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  return true;
}

}  // namespace tova
