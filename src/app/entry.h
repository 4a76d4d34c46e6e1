// Process entry of the game executable.
#pragma once

namespace tova {

// Runs the whole game; returns the process exit status.
int RunEntry();

}  // namespace tova
