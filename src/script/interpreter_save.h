// The interpreter's state as a saved game carries it: copies in S800..S850 plus the names of
// the current script and of the scripts on the call stack.
#pragma once
#include <string>

#include "script/script_state.h"

namespace tova {

struct SavedScriptNames {
  std::string current;                // slot 0's script
  std::string callers[kCallLevels];   // the call stack's scripts, level 0 first
};

// Writes S800 (call depth), S801 (block depth, one less while a choice or click map is open),
// S802 (the record last started), S820..S829 (return positions), S830..S839 (block depths at
// the calls), S840..S849 (block exits) and S850 (the line of the record last started), and
// returns the script names to keep beside them.
SavedScriptNames SaveInterpreterState(Engine& engine);

// The reverse, after the per-game variables were loaded: loads the current script into slot 0
// and resumes at S802, or at the first record of line S850 when the record there is no longer
// of that line (the script was rebuilt). False when the script cannot be loaded.
bool RestoreInterpreterState(Engine& engine, const SavedScriptNames& names);

}  // namespace tova
