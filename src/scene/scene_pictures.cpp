/*
 * Handles the pictures the scene draws from: colour names, colour images, loading and compositing.
 * LoadPictureDirect is the one path from the loadPicture hook to a soft image. LoadComposition
 * loads a definition's first line as the base, and BlendDefinitionParts blends each later line
 * onto it at its x and y, deleting each part after use. Images and graphics are int handles where
 * -1 means none, and the Drop helpers delete a handle and reset it, so a second call does nothing.
 */
#include "scene/scene_pictures.h"

#include "app/engine.h"
#include "scene/blend_onto.h"
#include "script/script_error.h"
#include "script/param_helpers.h"

namespace tova {

// Scales a hex digit to 0..240 in steps of 16: 'A' gives 160 and 'F' gives 240. Lower-case letters
// and any other character give 255.
uint8_t ColourDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>((c - '0') * 16);
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>((c - 'A' + 10) * 16);
  return 255;
}

bool IsBackgroundColourName(const std::string& upper) {
  // Expects an upper-cased name: 'S' followed by three or four characters, so the overlay colour
  // form passes here too.
  return !upper.empty() && upper[0] == 'S' && (upper.size() == 4 || upper.size() == 5);
}

bool IsOverlayColourName(const std::string& upper) { return upper.size() == 5 && upper[0] == 'S'; }

int MakeColourImage(Engine& engine, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool withAlpha) {
  platform::Renderer& renderer = engine.platform->renderer();
  // The image is screen-sized. If creating it fails, the -1 is returned without filling.
  const int image = renderer.CreateSoftImage(engine.state.screenWidth, engine.state.screenHeight, withAlpha);
  if (image >= 0) renderer.FillSoftImage(image, r, g, b, a);
  return image;
}

int CopySoftImage(Engine& engine, int image) {
  platform::Renderer& renderer = engine.platform->renderer();
  int width = 0, height = 0;
  // An unknown image gives -1. The copy has the source's size and alpha flag.
  if (!renderer.SoftImageSize(image, width, height)) return -1;
  const int copy = renderer.CreateSoftImage(width, height, renderer.SoftImageHasAlpha(image));
  if (copy >= 0) renderer.CopySoftImageRect(image, 0, 0, width, height, copy, 0, 0);
  return copy;
}

int LoadPictureDirect(Engine& engine, const std::string& name, int& width, int& height) {
  std::optional<PictureBuffer> picture = engine.scene.calls.loadPicture(engine, name);
  // An empty picture counts as missing. The error is reported only for a non-empty name, so an
  // empty name fails without a report.
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    // Nothing is shown in its place: the author's log says which name was missing.
    if (!name.empty()) ReportScriptError(engine, kScriptErrorRun, "画像がない:", name, " (the picture is in no archive)");
    return -1;
  }
  const size_t row = static_cast<size_t>(picture->width) * 4;
  // A buffer shorter than width * 4 * height is refused without a report. For example, 640 x 480
  // needs 1,228,800 bytes.
  if (picture->bgra.size() < row * picture->height) return -1;
  // The decoded rows are the image's own layout: the image takes the buffer over, so that no
  // second picture-sized buffer is made (and first touched) for a copy.
  const int image = engine.platform->renderer().AdoptSoftImage(picture->width, picture->height,
                                                               std::move(picture->bgra), true);
  if (image < 0) return -1;
  // width and height are written only on success; on failure they keep the caller's values.
  width = picture->width;
  height = picture->height;
  return image;
}

void DropGraphic(Engine& engine, int& graphic) {
  if (graphic >= 0) engine.platform->renderer().DeleteGraphic(graphic);
  graphic = -1;
}

void DropSoftImage(Engine& engine, int& image) {
  if (image >= 0) engine.platform->renderer().DeleteSoftImage(image);
  image = -1;
}

PictureLine ParsePictureLine(const std::string& line) {
  // Field 0 is the name, and fields 1 and 2 are the x and y.
  return {FieldText(line, 0), FieldNumber(line, 1), FieldNumber(line, 2)};
}

void BlendDefinitionParts(Engine& engine, int image, const DefinitionLines& definition) {
  for (size_t i = 1; i < definition.lines.size(); ++i) {
    const PictureLine part = ParsePictureLine(std::string(definition.lines[i]));
    int width = 0, height = 0;
    int loaded = LoadPictureDirect(engine, part.name, width, height);
    if (loaded < 0) continue;
    BlendOnto(engine, image, part.x, part.y, loaded);
    DropSoftImage(engine, loaded);
  }
}

int LoadComposition(Engine& engine, const std::string& upperName, size_t maxLines, int& width, int& height) {
  const DefinitionLines definition = FindDefinition(engine.definitions.backgrounds, upperName, maxLines);
  if (definition.lines.empty()) return -1;
  const int image = LoadPictureDirect(engine, std::string(definition.lines[0]), width, height);
  // If the base picture fails, no parts are loaded and -1 is returned.
  if (image >= 0) BlendDefinitionParts(engine, image, definition);
  return image;
}

// Gives the top y of a character of the given height. Mode 1 gives the top of the screen. Mode 2
// gives baselinePixels minus hangPercent of the height: baseline 400, height 300 and 20% give 340.
// Any other mode aligns the character to the bottom: screen 480 and height 300 give 180.
int AnchorY(const Engine& engine, int height) {
  switch (engine.config.characterAnchorMode) {
    case 1:
      return 0;
    case 2:
      return engine.config.baselinePixels - height * engine.config.hangPercent / 100;
    default:
      return engine.state.screenHeight - height;
  }
}

}  // namespace tova
