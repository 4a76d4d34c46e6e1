#include "app/startup.h"

#include <algorithm>

#include "app/definitions.h"
#include "app/engine.h"
#include "app/load_settings.h"
#include "app/new_game.h"
#include "app/startup_failure.h"
#include "app/startup_folders.h"
#include "app/window_menu.h"
#include "archive/load_script_image.h"
#include "audio/sound.h"
#include "platform/files.h"
#include "platform/keymap.h"
#include "platform/sjis.h"
#include "scene/rebuild_graphics.h"
#include "screens/panel.h"
#include "screens/save_data.h"
#include "screens/screen_mode.h"
#include "screens/staff_roll.h"
#include "screens/viewer_calls.h"
#include "script/script_slots.h"
#include "text/choice.h"
#include "text/font_set.h"
#include "text/font_set_file.h"
#include "text/font_set_choice.h"
#include "text/message_window.h"
#include "title/title_hooks.h"

namespace tova {

namespace {

// A message for the player in a message box (the platform also writes it to standard error).
void ShowStartupMessage(Engine& engine, const std::string& utf8) {
  engine.platform->ShowMessageBoxUtf8(platform::SjisToUtf8(engine.config.windowTitle), utf8);
}

// A start-up that cannot go on: the message names the file at fault, and the game ends.
void Fail(Engine& engine, const StartupProblem& problem) {
  ShowStartupMessage(engine, StartupFailureText(kStartFilesMissing, engine.startup.gameFolder, problem));
  engine.startup.failed = true;
  engine.state.quitRequested = 1;
}

void SeedRandom(Engine& engine) {
  const platform::LocalTime now = engine.platform->Now();
  engine.random.Seed(static_cast<uint32_t>(now.day * 86400 + now.hour * 3600 + now.minute * 60 + now.second));
}

}  // namespace

bool ShiftHeldAtStart(Engine& engine) {
  // The key state comes from the window's events: the first of them are let in before it is read.
  engine.platform->ProcessMessages();
  platform::InputSnapshot input;
  engine.platform->ReadInput(input);
  return input.keys[platform::kKeyLeftShift] != 0 || input.keys[platform::kKeyRightShift] != 0;
}

namespace {

void PrepareFolders(Engine& engine) {
  StartupState& startup = engine.startup;
  startup.gameFolder = platform::CurrentDirectory();
  const GameFolders folders = ChooseGameFolders(startup.gameFolder, engine.config.registryKey, startup.saveFolder.empty());
  startup.glyphFolder = folders.glyphFolder;
  // The headless player may have chosen a save folder of its own.
  if (!startup.saveFolder.empty()) {
    platform::MakeDirectory(startup.saveFolder);
    return;
  }
  startup.saveFolder = folders.saveFolder;
  // A game folder that cannot be written: the player is told once where the files go instead.
  if (folders.firstMove) {
    std::string text = std::string(kSavesMoved) + "\n" + folders.saveFolder + "\n\n" +
                       "The game folder cannot be written: saves go to\n" + folders.saveFolder;
    ShowStartupMessage(engine, text);
  }
}

void PrepareTempFolder(Engine& engine) {
  if (!engine.startup.tempFolder) engine.startup.tempFolder = platform::PrivateTempFolder::Create();
  if (engine.startup.tempFolder) engine.archives.tempFolder = engine.startup.tempFolder->path();
}

// Steps 16 to 19: the font list, the message font and its glyph table.
void PrepareMessageFont(Engine& engine) {
  const GameConfig& config = engine.config;
  engine.startup.fontList = FilterFontList(engine.platform->InstalledFonts());
  const FontChoice choice = ChooseMessageFont(config.fontKind, config.preferUiFont, config.fontSize,
                                              config.fontAdjust, config.fontName, engine.startup.fontList);
  FontSpec spec;
  spec.faceName = choice.faceName;
  spec.size = choice.size;
  spec.bold = GVar(engine, gvar::kBold) != 0;
  spec.rasterizer = RasterizerFor(config.fontPrimitive);
  engine.text.fontSpec = spec;
  const StartupState& startup = engine.startup;
  // A game may ship its glyph table; otherwise it is built into the glyph (cache) folder.
  if (startup.glyphFolder != startup.gameFolder) {
    const int size = std::clamp(spec.size, kMinFontSize, kMaxFontSize);
    if (auto shipped = ReadFontSetFile(FontSetPath(startup.gameFolder), CellWidthFor(size), CellHeightFor(size),
                                       spec.faceName)) {
      engine.text.fontSet = std::move(*shipped);
      return;
    }
  }
  engine.text.fontSet = LoadFontSet(spec, startup.glyphFolder);
}

// Kept beside the glyph table: rendering it takes longer than anything else before the first frame.
// A small font shipped in the game folder is used when it is valid; otherwise the cached one.
void BuildSmallFontStep(Engine& engine) {
  const StartupState& startup = engine.startup;
  engine.startup.smallFont = LoadSmallFont(startup.glyphFolder, startup.gameFolder);
}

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
  calls.loadGlobalData = LoadGlobalData;
  calls.initAudio = InitSound;
  calls.loadSystemMessages = LoadSystemMessages;
  calls.setUpViewer = LoadViewCatalogue;
  calls.setUpMapAndDictionary = SetUpMapAndDictionary;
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
  if (ShiftHeldAtStart(engine)) {
    state.screenState = 0;
    WriteRegistryInt(engine, "CFG_SCR", 0);
    ShowStartupMessage(engine, kFullScreenReleased);
    state.quitRequested = 1;
    return;
  }
  if (state.screenState != 0) {
    // The window, with its menu, until the stored mode is reached; a refused mode leaves it so.
    const int stored = state.screenState;
    state.screenState = 0;
    BuildMenuBar(engine, true);
    SwitchScreenMode(engine, stored);
  }
  PrepareTempFolder(engine);
  engine.startup.audioReady = calls.initAudio(engine);
  InstallDefinitionNames(engine.archives, engine.definitions);
  // GAMEINIT sets the new-game values; JMP and MEMCLR flush the pictures and rebuild.
  engine.script.calls.newGameDefaults = NewGameInit;
  engine.script.calls.clearScenePictures = FlushAndRebuild;
  InstallChoiceCalls(engine);
  InstallStaffRollCalls(engine);
  InstallViewerCalls(engine);
  if (OpenArchives(engine.archives, "")) {
    Fail(engine, DiagnoseArchives(engine.startup.gameFolder));
    return;
  }
  calls.loadSystemMessages(engine);
  if (!LoadScript(engine, "_start", kStorySlot)) {
    Fail(engine, DiagnoseStartScript(engine));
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
