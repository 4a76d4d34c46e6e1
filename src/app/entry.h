// Process entry of the game executable.
#pragma once

namespace tova {

// Runs the whole game for a command line; returns the process exit status. A SIGTERM or SIGINT
// ends the process with that signal's status.
int RunEntry(int argc, const char* const* argv, const char* version);

}  // namespace tova
