// The calls the input router and the message window make into subsystems that live elsewhere:
// the screen mode, quick save and load, presentations, sound, the scene and script jumps. Each
// owner installs its operation here; tests replace them (with a context of their own) to observe
// the routing. Screens, game modes and the overlays are not here: they are objects in the
// ScreenTable (app/screen.h).
#pragma once
#include <string>

#include "hook.h"

namespace tova {

struct Engine;

struct InputCalls {
  Hook<void(Engine&, int mode)> setScreenMode;  // 0 window, 1 full screen, 2 maximised
  Hook<bool(Engine&)> quickSave;  // true when a save was written
  Hook<void(Engine&)> quickLoad;

  // The message parts' input lock.
  Hook<bool(Engine&)> inputLocked;

  // Presentations: a click on a movie (lock 1) or a skippable presentation (lock 2).
  Hook<void(Engine&)> stopMovie;
  Hook<void(Engine&)> endSkippablePresentation;

  // Sound.
  Hook<void(Engine&)> stopVoice;
  Hook<void(Engine&, const std::string& name)> playVoice;
  Hook<void(Engine&)> replayVoice;  // the current line's voice again
  Hook<void(Engine&, const std::string& name)> playEffect;
  Hook<void(Engine&)> stopEffect;
  Hook<void(Engine&, int number)> playSystemSound;  // "SSE%02d"
  Hook<void(Engine&)> pauseAllSound;
  Hook<void(Engine&)> resumeAllSound;

  // Text: the message font changed (engine.text.fontSpec); its glyphs and the page are remade.
  Hook<void(Engine&)> rebuildMessageFont;

  // Scene.
  Hook<void(Engine&, const std::string& name, int transition)> setBackground;
  Hook<void(Engine&, int transition)> startTransition;

  // Script: starts the named script from its beginning after a reset; false when it is missing.
  Hook<bool(Engine&, const std::string& name)> runScriptFromStart;
};

// The calls as the engine ships them (see app/input_calls.cpp).
InputCalls DefaultInputCalls();

}  // namespace tova
