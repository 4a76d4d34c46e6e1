// The start-up sequence run once before the main loop, and what it prepares for the rest of the
// run: the folders, the installed-font list and the small font.
#pragma once
#include "hook.h"
#include <memory>
#include <string>
#include <vector>

#include "platform/temp_folder.h"
#include "text/small_font.h"

namespace tova {

struct Engine;

// Start-up steps owned by subsystems that may not be part of the engine yet; each installs its
// operation here (app/startup.cpp), the placeholder does nothing.
struct StartupCalls {
  Hook<void(Engine&)> loadGlobalData;          // the global save file
  Hook<bool(Engine&)> initAudio;               // false: the engine runs silent
  Hook<void(Engine&)> loadSystemMessages;      // "_sys_mes"
  Hook<void(Engine&)> setUpViewer;             // the viewer's catalogue
  Hook<void(Engine&)> setUpMapAndDictionary;   // the map screen and dictionary
  Hook<void(Engine&)> prepareMessageFont;      // font list, message font and glyph table
  Hook<void(Engine&)> buildSmallFont;          // the small font of the system screens
};
StartupCalls DefaultStartupCalls();

struct StartupState {
  std::string gameFolder;   // the current folder at start
  // The save files' folder: gameFolder + "/save", or the per-user data folder when the game
  // folder cannot be written. Chosen once, by ChooseGameFolders (app/startup_folders.h).
  std::string saveFolder;
  std::string glyphFolder;  // where the glyph table "_FONTSET.TVA" is kept
  bool failed = false;      // a fatal start-up error was shown; the game ends
  std::unique_ptr<platform::PrivateTempFolder> tempFolder;
  std::vector<std::string> fontList;  // installed fonts a message font may be (Shift-JIS names)
  SmallFont smallFont;
  bool audioReady = false;
  StartupCalls calls = DefaultStartupCalls();
};

// The message of a start-up that cannot find the archives or "_start" (UTF-8).
inline constexpr const char* kStartFilesMissing = "起動に必要なファイルがみつかりません。";
// The note of a game folder that cannot be written, before the per-user save folder (UTF-8).
inline constexpr const char* kSavesMoved = "ゲームのフォルダに書き込めないため、セーブデータを次のフォルダに保存します。";
// The message after the Shift-held escape from full screen (UTF-8).
inline constexpr const char* kFullScreenReleased =
    "全画面モードを解除しました。\n全画面で問題が生じる環境では最大化をご利用ください。";

// True when a Shift key is held as the game starts (the escape from a broken full screen).
bool ShiftHeldAtStart(Engine& engine);

// Prepares everything the running game expects; sets quitRequested when the engine must end.
// The window and the library are already up (the game run opens them first).
void RunStartup(Engine& engine);

}  // namespace tova
