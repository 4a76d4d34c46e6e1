// The calls the scene makes into other subsystems: picture loading, transitions and shake,
// and the message window (its drawing in the frame, its CPU form for thumbnails, its graphics).
// Screens and game modes are reached through the ScreenTable instead. Tests replace the calls
// (with a context of their own) to observe or feed the scene.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "archive/picture_buffer.h"
#include "hook.h"

namespace tova {

namespace platform {
class SoundSource;
}

struct Engine;

struct SceneCalls {
  // Pictures: decoding by name (the archives).
  Hook<std::optional<PictureBuffer>(Engine&, const std::string& name)> loadPicture;
  // The viewer's seen list: a background or scroll picture was shown.
  Hook<void(Engine&, const std::string& name)> registerSeen;
  // The staff roll's own background (BG and GRA while the roll runs).
  Hook<void(Engine&, const std::string& name)> setStaffRollBackground;
  // The game's picture-name hook: the name a background (kind 1), line-up character (2) or face
  // (3) is looked up under (scene/picture_name.h).
  Hook<std::string(Engine&, int kind, const std::string& name)> pictureName;

  // Transitions and effects.
  Hook<void(Engine&, int type)> startTransition;  // -1 = none
  Hook<bool(Engine&)> transitionRunning;
  Hook<void(Engine&)> transitionStep;             // draws the snapshot over the composed frame
  Hook<void(Engine&)> shakeStep;                  // updates SceneState::shakeX / shakeY
  Hook<bool(Engine&)> drawMovie;                  // true when a movie owns the frame
  // The movie's sound, through the sound channels (at the movie volume).
  Hook<void(Engine&, std::unique_ptr<platform::SoundSource>)> playMovieSound;
  Hook<void(Engine&)> stopMovieSound;
  Hook<void(Engine&)> releaseTransitionGraphics;  // snapshot and rule graphics become none
  Hook<void(Engine&)> reloadRulePicture;

  // Frame steps owned by the message window.
  Hook<void(Engine&)> refreshHistoryLayer;  // backlog page view: remake its text graphic
  Hook<void(Engine&)> drawMessageWindow;    // window, glyphs, face, frame pictures, name plate, buttons
  Hook<void(Engine&)> drawClickWait;

  // The message window's CPU form for the scene image (thumbnails): window picture, name plate,
  // face, blended onto the given soft image.
  Hook<void(Engine&, int image)> blendMessageWindow;

  // Graphic rebuilders and resets of the message window.
  Hook<void(Engine&)> rebuildWindowGraphics;
  Hook<void(Engine&)> rerunFace;
  Hook<void(Engine&)> hideFace;
  Hook<void(Engine&)> reloadWindowPictures;
};

// The calls as the engine ships them.
SceneCalls DefaultSceneCalls();

}  // namespace tova
