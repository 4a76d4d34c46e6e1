// The message window: its pictures and three layout modes, the fade that shows and hides it,
// and the text layer picture.
#pragma once
#include <string>

namespace tova {

struct Engine;

// Window modes (S803).
constexpr int kWindowNormal = 0;
constexpr int kWindowFullText = 1;
constexpr int kWindowCustom = 2;

// Loads the window's pictures and quick buttons, sets the normal mode and clears the page; also
// takes the text speed from the player's settings and connects the interpreter's message calls. Start-up, and again after the picture cache is
// flushed with the window.
void InitWindow(Engine& engine);

// Sets a layout mode (TW_MODE, CHG_TW); nothing when the mode is already set.
void SetWindowMode(Engine& engine, int mode);

// Gives the window picture the player's window colour when that option is on.
void TintWindow(Engine& engine);

// WIN_OPEN, WIN_CLOSE: fade the window in or out over n milliseconds.
void OpenWindow(Engine& engine, int n);
void CloseWindow(Engine& engine, int n);

// Shows the window at once (a new message line on a hidden window).
void ShowWindowNow(Engine& engine);

// True while a fade is running (the interpreter holds the script).
bool WindowFadeRunning(const Engine& engine);

// One fade step per composed frame; gives the window's and the text's blend parameters.
struct WindowAlphas {
  int window = 255;
  int text = 255;
};
WindowAlphas StepWindowFade(Engine& engine);

// Clears the text layer picture.
void ClearTextLayer(Engine& engine);

// The message window's part of the presentation reset: face hidden, window hidden without a
// fade, auto preset off, and the normal layout rebuilt in full.
void ResetMessageWindow(Engine& engine);

// Remakes every window graphic from its soft image (after the display was lost).
void RebuildWindowGraphics(Engine& engine);

}  // namespace tova
