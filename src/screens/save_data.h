// Saving and loading games: the slot files, the global file, quick and automatic saves, and the
// latest-save marker kept in the per-user values.
#pragma once
#include <optional>
#include <string>

#include "screens/save_format.h"

namespace tova {

struct Engine;
struct GameConfig;

// The notices a player sees when a save or load cannot be done (UTF-8).
inline constexpr const char* kSaveFailedNotice = "セーブできませんでした。";
inline constexpr const char* kLoadRefusedNotice = "このセーブデータは読み込めません。";
// The global file (settings, read marks, unlocks) could not be written: told once until a write
// succeeds again.
inline constexpr const char* kGlobalFailedNotice =
    "設定と既読の記録を保存できませんでした。\nディスクの空きと、セーブフォルダに書き込めるかを確かめてください。";
// Start-up found saves that an interrupted save, copy or move left under other names.
inline constexpr const char* kRecoveredNotice = "前回中断されたセーブを整理しました。";

// Slots per page (columns x rows) and the slot a 0-based page starts after.
int SlotsPerPage(const GameConfig& config);
// Slot 0 writes only the global file; slot n >= 1 (only in normal play) writes slot n and the
// global file. False when nothing was written; the player was told.
bool SaveGame(Engine& engine, int slot);
// Slot 0 reads the global file (start-up). Slot n >= 1 restores a game; false when the file is
// missing or refused (the game then stays where it was and the player was told).
bool LoadGame(Engine& engine, int slot);
// Rolling saves on the quick-save and automatic-save pages, and loading the newest quick save.
bool QuickSave(Engine& engine);
bool QuickLoad(Engine& engine);
// The slot a title's "continue" loads: the newest by saved time of the newest normal save
// ("LATEST_SAVE") and the newest quick and automatic saves (each rolling page's first slot).
// 0 when there is none.
int NewestSaveSlot(Engine& engine);
bool AutoSave(Engine& engine);
// The thumbnail of a slot file as a new soft image (every alpha 255); all zero when the file
// is missing or of the wrong size. -1 when no image could be made.
int ThumbnailOf(Engine& engine, int slot);

// The bytes a slot file would get now (header, thumbnail, variable blocks); nullopt when the
// names of the scene do not fit the header.
std::optional<SaveBytes> BuildSlotFile(Engine& engine);
// Shows a short notice to the player.
void ShowSaveNotice(Engine& engine, const char* utf8);

// Start-up: recovers what a crash left in the save folder, then reads the global file (its
// second copy when it is damaged; the damaged file is put aside). Shutdown: writes it.
void LoadGlobalData(Engine& engine);

}  // namespace tova
