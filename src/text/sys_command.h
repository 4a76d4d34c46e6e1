// The message window's commands, reached from the quick buttons, the keys and the system menu.
#pragma once

namespace tova {

struct Engine;

// Message-window commands.
constexpr int kCommandSkip = 1;
constexpr int kCommandHideWindow = 2;
constexpr int kCommandBacklog = 3;
constexpr int kCommandAuto = 4;
constexpr int kCommandQuickSave = 5;
constexpr int kCommandQuickLoad = 6;
constexpr int kCommandSaveScreen = 7;
constexpr int kCommandLoadScreen = 8;
constexpr int kCommandConfig = 9;
constexpr int kCommandReplayVoice = 10;
constexpr int kCommandDictionary = 11;  // and 12
constexpr int kCommandExit = 13;        // 13..15
constexpr int kCommandPanic = 16;

// Runs command n (1..16); nothing while a system screen is open or outside story play, choices,
// click maps and the map screen.
void SysCommand(Engine& engine, int n);

}  // namespace tova
