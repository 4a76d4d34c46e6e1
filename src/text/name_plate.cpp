/*
 * Draws the speaker's name into a soft image sized from the configuration and tracks the plate
 * with a flag: 0 hidden, 1 shown, 2 shown but due to go when the next line starts.
 * CreateNameTextImage has to have made the picture for SetNamePlate to draw anything; without it
 * the flag and name are still set.
 */
#include "text/name_plate.h"

#include "app/engine.h"
#include "text/draw_string.h"
#include "script/system_vars.h"
#include "text/window_pictures.h"

namespace tova {

void CreateNameTextImage(Engine& engine) {
  WindowPicture& picture = engine.window.nameText;
  ReleaseWindowPicture(engine, picture);
  const ConfigSize& size = engine.config.nameTextSize;
  picture.image = engine.platform->renderer().CreateSoftImage(size.width, size.height, true);
  if (picture.image < 0) return;
  picture.width = size.width;
  picture.height = size.height;
}

void SetNamePlate(Engine& engine, const std::string& name, uint32_t colour) {
  WindowState& window = engine.window;
  engine.text.backlog.speaker = name;
  if (name.empty()) {
    window.nameFlag = 0;
    return;
  }
  WindowPicture& picture = window.nameText;
  if (picture.Loaded()) {
    engine.platform->renderer().FillSoftImage(picture.image, 0, 0, 0, 0);
    int pitch = engine.config.normalText.pitch.x;
    int length = static_cast<int>(name.size());
    // Example with centring on: width 400, a 6-byte name and pitch 24 give 200 − 36 − 12 = 152.
    // The length counts bytes, so each two-byte character counts twice.
    int x = engine.config.centreSpeakerName != 0 ? picture.width / 2 - length * pitch / 4 - pitch / 2 : 0;
    DrawStringColour(engine, name, x, 0, picture.image, pitch, colour);
    RemakeGraphic(engine, picture);
  }
  window.nameFlag = 1;
  window.name = name;
}

void ClearNamePlate(Engine& engine) { engine.window.nameFlag = 0; }

void NamePlateAfterPageClear(Engine& engine) {
  WindowState& window = engine.window;
  if (engine.config.noNamePlate != 0) {
    window.nameFlag = 0;
  } else if (window.nameFlag == 1) {
    window.nameFlag = 2;
  }
}

}  // namespace tova
