// SIGTERM and SIGINT end the game at any time. While the game loop runs, a signal asks for the
// same orderly end as closing the window (the loop sees StopSignal() and shuts down, so the
// player's data is written). Inside a modal wait (a message box) or on a second signal, the
// process ends at once with the signal's own status.
#pragma once

namespace tova::platform {

// Installs the handlers for SIGTERM, SIGINT and SIGHUP. Call once, early in the game executable.
void InstallStopSignals();

// The signal that asked the process to stop, or 0.
int StopSignal();

// Ends the process with the status of the signal that asked it to stop (as if killed by it);
// does nothing when no signal came.
void EndForStopSignal();

// While one of these lives, a stop signal ends the process at once: the code in between never
// looks at StopSignal() (a call that blocks, like a message box, or long work with nothing of the
// player's to write yet, like the start-up).
class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace tova::platform
