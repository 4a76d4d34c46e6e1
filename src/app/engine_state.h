// The engine-wide state record: frame and window fields, mode fields, input fields.
#pragma once
#include <cstdint>

#include "script/system_vars.h"

namespace tova {

// gameMode values.
constexpr int kModeIdle = 0;
constexpr int kModeStory = 1;
constexpr int kModeChoice = 2;
constexpr int kModeClickMap = 3;
constexpr int kModeMap = 4;
constexpr int kModeViewer = 5;
constexpr int kModeStaffRoll = 7;

// systemScreen values.
constexpr int kScreenNone = 0;
constexpr int kScreenWindowHidden = 1;
constexpr int kScreenBacklog = 2;
constexpr int kScreenHistory = 3;
constexpr int kScreenConfig = 4;
constexpr int kScreenSaveLoad = 5;
constexpr int kScreenDictionary = 6;
constexpr int kScreenPanic = 7;

// waitState values.
constexpr int kWaitNone = 0;
constexpr int kWaitPage = 1;
constexpr int kWaitLine = 2;
constexpr int kWaitVoice = 3;
constexpr int kWaitEffect = 4;
constexpr int kWaitVoiceAndEffect = 5;

struct EngineState {
  // Frame and window.
  int64_t frameStartMs = 0;
  int frameCount = 0;
  int lagFrames = 0;
  int quitRequested = 0;
  int screenWidth = 640;
  int screenHeight = 480;
  int desktopWidth = 0;
  int desktopHeight = 0;
  double windowScale = 1.0;
  int screenState = 0;  // 0 window, 1 full screen, 2 maximised
  int displayRefreshHz = 60;

  // Modes.
  int gameMode = kModeIdle;
  int systemScreen = kScreenNone;
  int previousSystemScreen = kScreenNone;  // as the dispatcher last saw it
  int dialogActive = 0;
  int waitState = kWaitNone;
  int timedWaitMs = 0;
  PresentationLock presentationLock = PresentationLock::kNone;
  int rerunScript = 0;
  int skipMode = 0;
  int autoMode = 0;
  int autoCountdown = 0;
  // A click (or Enter, or the wheel towards the player) came in this frame while the line stood
  // whole and the script had not yet reached the line's wait: the wait ends as it begins.
  int clickAhead = 0;
  // playContext is the system variable S1; see PlayContext() in app/engine.h.

  // Input.
  int mouseX = 0;
  int mouseY = 0;
  int mouseButtons = 0;
  int wheelNotches = 0;
  int shiftHeld = 0;
  int ctrlHeld = 0;
  int letterboxX = 0;
  int letterboxY = 0;
  int standardSizeShown = 0;  // the "標準サイズ" menu item is in the menu
};

}  // namespace tova
