#include "app/startup.h"

#include "app/definitions.h"
#include "app/engine.h"
#include "app/load_settings.h"
#include "app/new_game.h"
#include "archive/load_script_image.h"
#include "audio/sound.h"
#include "platform/files.h"
#include "platform/keymap.h"
#include "platform/sjis.h"
#include "scene/rebuild_graphics.h"
#include "screens/screen_mode.h"
#include "script/script_slots.h"
#include "text/choice.h"
#include "text/font_set.h"
#include "text/font_set_choice.h"
#include "text/message_window.h"

namespace tova {

namespace {

void Nothing(Engine&) {}

// A message for the player in a message box (the platform also writes it to standard error).
void ShowStartupMessage(Engine& engine, const std::string& utf8) {
  const std::string sjis = platform::Utf8ToSjis(utf8).value_or(utf8);
  engine.platform->ShowMessageBox(engine.config.windowTitle, sjis);
}

void Fail(Engine& engine, const char* utf8) {
  ShowStartupMessage(engine, utf8);
  engine.state.quitRequested = 1;
}

void SeedRandom(Engine& engine) {
  const platform::LocalTime now = engine.platform->Now();
  engine.random.Seed(static_cast<uint32_t>(now.day * 86400 + now.hour * 3600 + now.minute * 60 + now.second));
}

bool ShiftHeld(Engine& engine) {
  platform::InputSnapshot input;
  engine.platform->ReadInput(input);
  return input.keys[platform::kKeyLeftShift] != 0 || input.keys[platform::kKeyRightShift] != 0;
}

void PrepareFolders(Engine& engine) {
  StartupState& startup = engine.startup;
  startup.gameFolder = platform::CurrentDirectory();
  startup.saveFolder = startup.gameFolder + "/save";
  platform::MakeDirectory(startup.saveFolder);
}

void PrepareTempFolder(Engine& engine) {
  if (!engine.startup.tempFolder) engine.startup.tempFolder = platform::PrivateTempFolder::Create();
  if (engine.startup.tempFolder) engine.archives.tempFolder = engine.startup.tempFolder->path();
}

// Steps 16 to 19: the font list, the message font and its glyph table.
void PrepareMessageFont(Engine& engine) {
  const GameConfig& config = engine.config;
  engine.startup.fontList = BuildFontList();
  const FontChoice choice = ChooseMessageFont(config.fontKind, config.preferUiFont, config.fontSize,
                                              config.fontAdjust, config.fontName, engine.startup.fontList);
  FontSpec spec;
  spec.faceName = choice.faceName;
  spec.size = choice.size;
  spec.bold = GVar(engine, gvar::kBold) != 0;
  spec.rasterizer = RasterizerFor(config.fontPrimitive);
  engine.text.fontSpec = spec;
  engine.text.fontSet = LoadFontSet(spec, engine.startup.gameFolder);
}

void BuildSmallFontStep(Engine& engine) { engine.startup.smallFont = BuildSmallFont(); }

// Step 23: a definition file is read when the archives hold it; a missing one is not an error.
void LoadDefinitions(Engine& engine, const char* name, DefinitionKind kind) {
  std::optional<ScriptImage> image = LoadScriptImage(engine.archives, name);
  if (!image) return;
  if (!LoadScriptBytes(engine, kDataSlot, name, image->bytes.data(), image->length, image->readFlagBase)) return;
  ExpandDefinitions(engine, engine.script.slots[kDataSlot].script.strings, kind);
}

}  // namespace

StartupCalls DefaultStartupCalls() {
  StartupCalls calls{};
  calls.loadGlobalData = Nothing;
  calls.initAudio = InitSound;
  calls.loadSystemMessages = Nothing;
  calls.setUpViewer = Nothing;
  calls.setUpMapAndDictionary = Nothing;
  calls.prepareMessageFont = PrepareMessageFont;
  calls.buildSmallFont = BuildSmallFontStep;
  return calls;
}

void RunStartup(Engine& engine) {
  EngineState& state = engine.state;
  StartupCalls& calls = engine.startup.calls;
  SeedRandom(engine);
  // Step 2, the library, is already up: the game run opened the window before calling here.
  state.displayRefreshHz = engine.platform->RefreshRateHz();
  PrepareFolders(engine);
  calls.loadGlobalData(engine);
  if (ShiftHeld(engine)) {
    state.screenState = 0;
    WriteRegistryInt(engine, "CFG_SCR", 0);
    Fail(engine, kFullScreenReleased);
    return;
  }
  if (state.screenState != 0) {
    const int stored = state.screenState;
    state.screenState = 0;
    SwitchScreenMode(engine, stored);
  }
  PrepareTempFolder(engine);
  engine.startup.audioReady = calls.initAudio(engine);
  InstallDefinitionNames(engine.archives, engine.definitions);
  // GAMEINIT sets the new-game values; JMP and MEMCLR flush the pictures and rebuild.
  engine.script.calls.newGameDefaults = NewGameInit;
  engine.script.calls.clearScenePictures = FlushAndRebuild;
  InstallChoiceCalls(engine);
  if (OpenArchives(engine.archives, "")) {
    Fail(engine, kStartFilesMissing);
    return;
  }
  calls.loadSystemMessages(engine);
  if (!LoadScript(engine, "_start", kStorySlot)) {
    Fail(engine, kStartFilesMissing);
    return;
  }
  InitWindow(engine);
  calls.prepareMessageFont(engine);
  calls.setUpViewer(engine);
  RebuildGraphics(engine, false);
  state.gameMode = kModeStory;
  NewGameInit(engine);
  calls.buildSmallFont(engine);
  calls.setUpMapAndDictionary(engine);
  LoadDefinitions(engine, "_sprset", DefinitionKind::Characters);
  LoadDefinitions(engine, "_bgset", DefinitionKind::Backgrounds);
}

}  // namespace tova
