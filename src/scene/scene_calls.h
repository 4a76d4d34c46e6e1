// The calls the scene makes into other subsystems: picture loading, transitions and shake
// (transitions), the message window, choices, click maps and system screens (their drawing in
// the frame and their CPU forms for thumbnails), and the graphic rebuilders of the screens.
// Each subsystem installs its operation in scene/scene_calls.cpp; until then a placeholder
// leaves the step empty. Tests replace them to observe or feed the scene.
#pragma once
#include <optional>
#include <string>

#include "archive/picture_buffer.h"

namespace tova {

struct Engine;

struct SceneCalls {
  // Pictures: decoding by name (the archives).
  std::optional<PictureBuffer> (*loadPicture)(Engine&, const std::string& name);
  // The viewer's seen list: a background or scroll picture was shown.
  void (*registerSeen)(Engine&, const std::string& name);
  // The staff roll's own background (BG and GRA while the roll runs).
  void (*setStaffRollBackground)(Engine&, const std::string& name);

  // Transitions and effects.
  void (*startTransition)(Engine&, int type);  // -1 = none
  bool (*transitionRunning)(Engine&);
  void (*transitionStep)(Engine&);             // draws the snapshot over the composed frame
  void (*shakeStep)(Engine&);                  // updates SceneState::shakeX / shakeY
  bool (*drawMovie)(Engine&);                  // true when a movie owns the frame
  void (*releaseTransitionGraphics)(Engine&);  // snapshot and rule graphics become none
  void (*reloadRulePicture)(Engine&);

  // Frame steps owned by the message window, choices, click maps and screens.
  void (*refreshHistoryLayer)(Engine&);  // backlog page view: remake its text graphic
  bool (*drawPanic)(Engine&);            // true when the panic picture was drawn
  void (*drawClickMap)(Engine&);
  void (*drawMapScreen)(Engine&);
  void (*drawViewer)(Engine&);
  void (*drawStaffRoll)(Engine&);
  void (*drawMessageWindow)(Engine&);    // window, glyphs, face, frame pictures, name plate, buttons
  void (*drawClickWait)(Engine&);
  void (*drawChoices)(Engine&);
  void (*drawSystemScreen)(Engine&);     // backlog, configuration, save and load, dictionary
  void (*drawDialog)(Engine&);           // the confirmation dialog, when one is open
  void (*drawSystemMenu)(Engine&);       // the system menu, when it is open
  bool (*systemMenuOpen)(Engine&);

  // CPU forms for the scene image (thumbnails): each blends onto the given soft image.
  void (*blendClickMapBase)(Engine&, int image);
  void (*composeMapThumbnail)(Engine&, int image);
  void (*blendMessageWindow)(Engine&, int image);  // window picture, name plate, face
  void (*blendChoices)(Engine&, int image);

  // Graphic rebuilders and resets of other subsystems.
  void (*rebuildWindowGraphics)(Engine&);
  void (*rebuildDialogGraphics)(Engine&);
  void (*rebuildScreenGraphics)(Engine&);   // the open system screen
  void (*rebuildChoiceGraphics)(Engine&);
  void (*rebuildClickMapGraphics)(Engine&);
  void (*rebuildMapScreen)(Engine&);
  void (*rebuildViewer)(Engine&);
  void (*rerunFace)(Engine&);
  void (*hideFace)(Engine&);
  void (*reloadWindowPictures)(Engine&);
};

// The calls as the engine ships them.
SceneCalls DefaultSceneCalls();

}  // namespace tova
