// The one reporter of script errors. Reports are dropped, so a player never sees them; when the
// author asked for a log (engine.script.log), each is written there as one line: the kind, the
// script, the 1-based source line and the text, in UTF-8.
#pragma once
#include <string_view>

namespace tova {

struct Engine;

constexpr int kScriptErrorRun = 1;      // run-time script error
constexpr int kScriptErrorCompile = 2;  // compile error

// The text is message (UTF-8, the system's own words) followed by detail (Shift-JIS, from the
// script) and then tail (UTF-8). The pieces are only joined when a log is open.
void ReportScriptError(Engine& engine, int kind, std::string_view message, std::string_view sjisDetail = {},
                       std::string_view tail = {});

}  // namespace tova
