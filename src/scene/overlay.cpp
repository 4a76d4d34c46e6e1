// SetOverlay: a full-screen picture or colour over (or under) the characters.
#include "app/engine.h"
#include "archive/archive_name.h"
#include "scene/picture_cache.h"
#include "scene/scene_layers.h"
#include "scene/scene_pictures.h"

namespace tova {

void SetOverlay(Engine& engine, const std::string& name, int transition) {
  OverlayState& overlay = engine.scene.overlay;
  platform::Renderer& renderer = engine.platform->renderer();
  const std::string upper = UpperName(name);
  // Both an empty name and "OFF" remove the overlay graphic, but the name is stored as given.
  if (upper.empty() || upper == "OFF") {
    overlay.name = name;
    DropGraphic(engine, overlay.graphic);
  } else if (IsOverlayColourName(upper)) {
    // Each of the four characters after the first is read as one digit. The soft image is dropped
    // once the graphic is made, so the overlay holds only the graphic. If the image cannot be
    // made, the overlay ends up with no graphic under the new name.
    int image = MakeColourImage(engine, ColourDigit(upper[1]), ColourDigit(upper[2]), ColourDigit(upper[3]),
                                ColourDigit(upper[4]), true);
    overlay.name = name;
    DropGraphic(engine, overlay.graphic);
    if (image >= 0) overlay.graphic = renderer.MakeGraphic(image);
    DropSoftImage(engine, image);
  } else {
    const PictureRef picture = GetPicture(engine, upper);
    if (!picture.ok()) return;  // the previous overlay stays, and no transition starts
    overlay.name = name;
    DropGraphic(engine, overlay.graphic);
    overlay.graphic = renderer.MakeGraphic(picture.image);
  }
  // A transition starts after "OFF" and after a colour as well, but not after a failed picture
  // load, which returns early.
  if (transition >= 0) engine.scene.calls.startTransition(engine, transition);
}

}  // namespace tova
