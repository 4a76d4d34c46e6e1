// The engine: every state record of the running game, and the calls the frame dispatcher makes
// into the subsystems. One Engine lives for the whole run; tests make their own.
#pragma once
#include <cstdint>
#include <memory>

#include "app/definitions.h"
#include "app/engine_state.h"
#include "app/game_config.h"
#include "app/screen.h"
#include "app/startup.h"
#include "app/input_calls.h"
#include "app/input_tracking.h"
#include "archive/archive_set.h"
#include "audio/music_stream.h"
#include "audio/music_stream_calls.h"
#include "audio/sound_state.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "scene/scene_state.h"
#include "screens/save_state.h"
#include "script/script_state.h"
#include "script/system_vars.h"
#include "script/variables.h"
#include "text/choice_state.h"
#include "text/text_state.h"
#include "text/window_state.h"
#include "hook.h"

namespace tova {

struct Engine;

// Interpreter step results.
constexpr uint8_t kStepStop = 1;      // stop stepping for this frame
constexpr uint8_t kStepContinue = 0;  // stepping may go on within the time budget

// The calls the dispatcher and ResetPresentation make into other subsystems. Each subsystem
// installs its operation here; tests replace them (with a context of their own) to observe the
// dispatcher. Screens and game modes are not here: they are objects in the ScreenTable.
struct FrameCalls {
  Hook<bool(Engine&)> pollInput;        // true when input consumed the frame
  Hook<void(Engine&)> updateAudio;      // per-frame audio service
  Hook<void(Engine&)> decodeAudio;      // every presented frame: long sounds decoded ahead
  Hook<bool(Engine&)> voicePlaying;
  Hook<bool(Engine&)> effectPlaying;
  Hook<void(Engine&)> refreshButtons;   // message-window quick buttons
  Hook<void(Engine&)> updateText;       // per-frame message typing
  Hook<void(Engine&)> clearPage;        // clears the message page (files it into the backlog)
  Hook<uint8_t(Engine&)> stepScript;    // one interpreter step
  Hook<void(Engine&)> composeFrame;
  // Used by ResetPresentation.
  Hook<void(Engine&)> clearSceneTransients;
  Hook<void(Engine&)> stopAllSound;
  Hook<void(Engine&)> resetMessageWindow;
  Hook<void(Engine&)> endRecollection;  // a recollection (play context 2) ends
};

// The calls as the engine ships them (see app/frame_calls.cpp).
FrameCalls DefaultFrameCalls();

struct Engine {
  EngineState state;
  GameConfig config;
  Variables vars;
  ArchiveSet archives;
  ScriptState script;
  platform::RandomGenerator random;
  platform::Platform* platform = nullptr;         // not owned
  platform::SettingsStore* settings = nullptr;    // not owned; the per-user values
  FrameCalls calls = DefaultFrameCalls();
  // Called after every presented frame, also those of blocking effects (the headless player's
  // captures and frame limit); null in the game.
  void (*afterPresent)(Engine&, void*) = nullptr;
  void* afterPresentContext = nullptr;
  DefinitionLists definitions;  // "_sprset" and "_bgset", expanded
  SceneState scene;              // background, overlay, characters, objects, picture caches
  StartupState startup;          // folders, font list and small font prepared at start
  TextState text;            // message page and glyphs
  WindowState window;        // message window, face, name plate, quick buttons
  InputTracking input;       // key snapshots and button bits between frames
  ChoiceState choices;       // choice buttons and click map on screen
  InputCalls inputCalls = DefaultInputCalls();
  SoundState sound;          // music, voice, effect and loop-effect channels
  MusicStream musicStream;   // engine-format music from "tv_bgm.tva"
  ScreenTable screens;       // system screens, game modes and overlays, by their constants
  SaveState save;            // the global file's flag areas, save pages, the latest save

  // The music channel reaches the engine-format stream through sound.stream.
  Engine() {
    InstallMusicStream(*this);
    InstallScreens(*this);
  }
};

// The system variables by name (script/system_vars.h).
inline int32_t& SVar(Engine& engine, int n) { return engine.vars.s[n]; }
inline int32_t SVar(const Engine& engine, int n) { return engine.vars.s[n]; }
inline int32_t& GVar(Engine& engine, int n) { return engine.vars.g[n]; }
inline int32_t GVar(const Engine& engine, int n) { return engine.vars.g[n]; }

// The play context: 0 no game, 1 normal play, 2 a recollection.
inline int& PlayContext(Engine& engine) { return SVar(engine, svar::kPlayContext); }

}  // namespace tova
