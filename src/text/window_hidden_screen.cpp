/*
 * Handles a press on the hidden-window screen: any button reopens the message window and clears
 * the system screen, and the press always counts as handled.
 */
#include "text/window_hidden_screen.h"

#include "app/engine.h"
#include "text/message_window.h"

namespace tova {

bool WindowHiddenScreen::Press(Engine& engine, int) {
  OpenWindow(engine, 500);
  engine.state.systemScreen = kScreenNone;
  return true;
}

}  // namespace tova
