// SetBackground: plain pictures, colours, "#" composites and the wide background.
#include <algorithm>

#include "app/engine.h"
#include "scene/picture_name.h"
#include "archive/archive_name.h"
#include "scene/blend_onto.h"
#include "scene/graphic_caches.h"
#include "scene/picture_cache.h"
#include "scene/scene_layers.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"
#include "script/script_error.h"

namespace tova {

namespace {

// Sets the scene background from a script name: a colour, a "#" composite built from a base
// picture plus parts listed in a background definition, or a plain picture, and keeps the wide
// (panned and zoomed) view in step with it. SetBackground resolves the name and checks composite
// definitions first. While wide mode is 2 it hands the change to ChangeWidePicture. Otherwise it
// resets the parts and calls one of the three setters. All steps share the scene's
// BackgroundState, the wide picture cache and the wide scene variables. Afterwards, wide mode 1 or
// 2 starts the wide view from the new background and mode 3 releases it.
platform::Renderer& RendererOf(Engine& engine) { return engine.platform->renderer(); }

void ReportMissing(Engine& engine, const std::string& name) {
  ReportScriptError(engine, kScriptErrorRun, "GRA:", name, " がない");
}

// True when the background graphic does not show this image of this picture. The name is
// compared too, because a handle freed by the picture cache may come back for another picture.
bool Differs(const Engine& engine, int image, const std::string& picture) {
  const BackgroundState& bg = engine.scene.background;
  return image != bg.image || picture != bg.shownPicture;
}

// Makes the background graphic show `image`.
void ShowImage(Engine& engine, int image, const std::string& picture) {
  BackgroundState& bg = engine.scene.background;
  bg.image = image;
  bg.shownPicture = picture;
  // The old graphic is dropped before anything else, and no new one is made for a negative image.
  DropGraphic(engine, bg.graphic);
  if (image >= 0) bg.graphic = RendererOf(engine).MakeGraphic(image);
}

// Size of the background image, 0 x 0 when there is none.
void ImageSize(Engine& engine, int image, int& width, int& height) {
  // Both sizes are zeroed first, so a negative handle yields 0 x 0 without asking the renderer.
  width = height = 0;
  if (image >= 0) RendererOf(engine).SoftImageSize(image, width, height);
}

// Puts the picture `pictureName` into the wide image through the wide cache. False when the
// picture cannot be loaded.
bool RefreshWideImage(Engine& engine, const std::string& pictureName) {
  GraphicCaches& caches = engine.scene.caches;
  BackgroundState& bg = engine.scene.background;
  platform::Renderer& renderer = RendererOf(engine);
  int source = -1;
  // Every entry is scanned without stopping, so if two entries held the same name the later one
  // would be used.
  for (WideBgEntry& entry : caches.wide) {
    if (entry.image >= 0 && entry.name == pictureName) source = entry.image;
  }
  if (source < 0) {
    int width = 0, height = 0;
    const int loaded = LoadPictureDirect(engine, pictureName, width, height);
    if (loaded < 0) return false;
    // The ring index moves before it is used. With, say, 4 entries and wideNext at 3, the new
    // picture goes to slot 0.
    caches.wideNext = (caches.wideNext + 1) % kWideBgCacheEntries;
    WideBgEntry& entry = caches.wide[caches.wideNext];
    // The evicted entry's soft image is released here, since the cache owns the images it holds.
    DropSoftImage(engine, entry.image);
    entry = {pictureName, loaded, width, height};
    source = loaded;
  }
  int width = 0, height = 0, wideWidth = 0, wideHeight = 0;
  renderer.SoftImageSize(source, width, height);
  // The wide image is always a separate copy of the cached picture, because composite parts are
  // blended onto it afterwards. When the sizes match, its pixels are overwritten in place instead
  // of making a new image.
  const bool sameSize = bg.wideImage >= 0 && renderer.SoftImageSize(bg.wideImage, wideWidth, wideHeight) &&
                        wideWidth == width && wideHeight == height;
  if (sameSize) {
    renderer.CopySoftImageRect(source, 0, 0, width, height, bg.wideImage, 0, 0);
  } else {
    DropSoftImage(engine, bg.wideImage);
    bg.wideImage = CopySoftImage(engine, source);
  }
  // The wide size variables follow the new picture even if the copy above failed.
  SVar(engine, svar::kWideWidth) = width;
  SVar(engine, svar::kWideHeight) = height;
  return bg.wideImage >= 0;
}

// Step 2: a new picture for the active wide view. True when the operation is finished.
bool ChangeWidePicture(Engine& engine, const std::string& upper, const DefinitionLines& definition) {
  BackgroundState& bg = engine.scene.background;
  // The wide graphic is dropped on every path; only a finished change makes a new one.
  DropGraphic(engine, bg.wideGraphic);
  // Any name starting with 'S' ends the wide view. The release zeroes the wide mode, so the normal
  // path that follows does not start it again.
  if (upper[0] == 'S') {
    ReleaseWideBackground(engine);
    return false;
  }
  const bool composite = upper[0] == '#';
  // For a composite, the first definition line is the base picture, used as written rather than
  // upper-cased.
  const std::string picture = composite ? (definition.lines.empty() ? std::string() : std::string(definition.lines[0]))
                                        : upper;
  // False sends SetBackground down the normal path with wide mode still 2.
  if (picture.empty() || !RefreshWideImage(engine, picture)) return false;
  if (composite) BlendDefinitionParts(engine, bg.wideImage, definition);
  bg.wideGraphic = RendererOf(engine).MakeGraphic(bg.wideImage);
  return true;
}

// The three characters after the first are colour digits, and the image is opaque. SetBackground
// has already set bg.image to -1 when it was the colour image, so a repeated colour name still
// counts as a change.
void SetColourBackground(Engine& engine, const std::string& upper) {
  BackgroundState& bg = engine.scene.background;
  bg.colourImage = MakeColourImage(engine, ColourDigit(upper[1]), ColourDigit(upper[2]), ColourDigit(upper[3]), 255,
                                   false);
  if (Differs(engine, bg.colourImage, upper)) {
    // An empty name clears the background part cache before the new picture is shown.
    BgPartCache(engine, "");
    ShowImage(engine, bg.colourImage, upper);
  }
}

void SetCompositeBackground(Engine& engine, const DefinitionLines& definition) {
  BackgroundState& bg = engine.scene.background;
  const std::string base = definition.lines.empty() ? std::string() : UpperName(definition.lines[0]);
  const PictureRef picture = GetPicture(engine, base);
  // A nonzero colour filter makes the base graphic be remade even when the same picture is shown.
  if (Differs(engine, picture.image, base) || SVar(engine, svar::kColourFilter) != 0) {
    ShowImage(engine, picture.image, base);
  }
  // Line i (from 1) fills parts[i-1], up to kBgParts parts; a base line plus three part lines
  // gives partCount 3. A part that is not found keeps index -1 and is skipped when drawn, yet it
  // still counts.
  for (size_t i = 1; i < definition.lines.size() && i <= kBgParts; ++i) {
    const PictureLine part = ParsePictureLine(std::string(definition.lines[i]));
    const int index = BgPartCache(engine, part.name);
    if (index >= 0) {
      // Part positions live in the cache entries, where DrawBackgroundLayer reads them.
      engine.scene.caches.bgParts[index].x = part.x;
      engine.scene.caches.bgParts[index].y = part.y;
    }
    bg.parts[i - 1] = index;
    bg.partCount = static_cast<int>(i);
  }
}

void SetPictureBackground(Engine& engine, const std::string& upper) {
  const PictureRef picture = GetPicture(engine, upper);
  if (Differs(engine, picture.image, upper)) {
    BgPartCache(engine, "");
    ShowImage(engine, picture.image, upper);
  }
  // A picture that fails to load while a wide view exists sets mode 3, which SetBackground turns
  // into a release.
  if (!picture.ok() && SVar(engine, svar::kWideMode) != 0) SVar(engine, svar::kWideMode) = 3;
}

// Step 4: the wide view takes the new background as its picture.
void StartWideView(Engine& engine, const std::string& upper, const DefinitionLines& definition) {
  BackgroundState& bg = engine.scene.background;
  int width = 0, height = 0;
  ImageSize(engine, bg.image, width, height);
  SVar(engine, svar::kWideMode) = 2;
  // Centres are in 1/256 pixels and are kept unless both are 0. A 1600 x 600 picture gives 800*256
  // = 204800 and 300*256 = 76800.
  if (SVar(engine, svar::kWideCentreX) == 0 && SVar(engine, svar::kWideCentreY) == 0) {
    SVar(engine, svar::kWideCentreX) = width / 2 * 256;
    SVar(engine, svar::kWideCentreY) = height / 2 * 256;
  }
  SVar(engine, svar::kWideWidth) = width;
  SVar(engine, svar::kWideHeight) = height;
  // Zero steps stops any pan still running.
  SVar(engine, svar::kWideSteps) = 0;
  DropSoftImage(engine, bg.wideImage);
  DropGraphic(engine, bg.wideGraphic);
  // The base picture itself: loaded anew for pictures, copied for a colour.
  std::string base = upper;
  if (upper[0] == '#') base = definition.lines.empty() ? std::string() : std::string(definition.lines[0]);
  int loadedWidth = 0, loadedHeight = 0;
  // A colour is copied from the shown image; a picture or composite base is loaded afresh, without
  // its parts.
  bg.wideImage = IsBackgroundColourName(upper) ? CopySoftImage(engine, bg.image)
                                               : LoadPictureDirect(engine, base, loadedWidth, loadedHeight);
  // When no base can be had, the function stops here, leaving the wide variables set above.
  if (bg.wideImage < 0) return;
  // The wide cache restarts with the unblended base in slot 0, held as its own copy so the
  // blending below does not reach it.
  ClearWideBgCache(engine);
  WideBgEntry& first = engine.scene.caches.wide[0];
  first.image = CopySoftImage(engine, bg.wideImage);
  first.name = base;
  RendererOf(engine).SoftImageSize(bg.wideImage, first.width, first.height);
  // Parts are fetched by name and blended at the positions SetCompositeBackground stored.
  for (int i = 0; i < bg.partCount; ++i) {
    if (bg.parts[i] < 0) continue;
    const GraphicCacheEntry& part = engine.scene.caches.bgParts[bg.parts[i]];
    const PictureRef picture = GetPicture(engine, part.name);
    if (picture.ok()) BlendOnto(engine, bg.wideImage, part.x, part.y, picture.image);
  }
  bg.wideGraphic = RendererOf(engine).MakeGraphic(bg.wideImage);
}

}  // namespace

// Zeroes every scene variable numbered from kWideMode to kWideCentreY, the mode among them, so the
// wide view ends at mode 0.
void ReleaseWideBackground(Engine& engine) {
  BackgroundState& bg = engine.scene.background;
  DropSoftImage(engine, bg.wideImage);
  DropGraphic(engine, bg.wideGraphic);
  ClearWideBgCache(engine);
  for (int n = svar::kWideMode; n <= svar::kWideCentreY; ++n) SVar(engine, n) = 0;
}

void SetBackground(Engine& engine, const std::string& name, int transition) {
  BackgroundState& bg = engine.scene.background;
  const std::string upper = PictureName(engine, kPictureKindBackground, name);
  // A composite without a definition is reported and changes nothing at all.
  DefinitionLines definition;
  if (!upper.empty() && upper[0] == '#') {
    definition = FindDefinition(engine.definitions.backgrounds, upper, kBgDefinitionLines);
    if (!definition.found) {
      ReportMissing(engine, name);
      return;
    }
  }
  // The name is recorded before the empty check, so a name that resolves to nothing is still
  // stored while nothing else changes.
  bg.name = name;
  if (upper.empty()) return;
  engine.scene.calls.registerSeen(engine, name);
  if (bg.image == bg.colourImage) bg.image = -1;  // a new colour image always counts as a change
  // The old colour image is released on every change; only a colour name makes a new one.
  DropSoftImage(engine, bg.colourImage);

  bool finished = false;
  // While the wide view is shown, the new picture goes to it first; true means nothing else is
  // needed.
  if (SVar(engine, svar::kWideMode) == 2) finished = ChangeWidePicture(engine, upper, definition);
  if (!finished) {
    // Parts are cleared before every normal path; only a composite fills them again.
    bg.partCount = 0;
    std::fill(std::begin(bg.parts), std::end(bg.parts), -1);
    if (IsBackgroundColourName(upper)) {
      SetColourBackground(engine, upper);
    } else if (upper[0] == '#') {
      SetCompositeBackground(engine, definition);
    } else {
      SetPictureBackground(engine, upper);
    }
    // The mode is re-read because the setters can change it. For example, at mode 2 a picture that
    // fails in ChangeWidePicture and again in SetPictureBackground ends at mode 3 and is released.
    const int mode = SVar(engine, svar::kWideMode);
    if (mode == 1 || mode == 2) StartWideView(engine, upper, definition);
    if (SVar(engine, svar::kWideMode) == 3) ReleaseWideBackground(engine);
  }
  // The transition starts on every path past the name checks; a negative value means none.
  if (transition >= 0) engine.scene.calls.startTransition(engine, transition);
}

}  // namespace tova
