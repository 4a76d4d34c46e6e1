// The message text and window as the interpreter reaches them: the handlers of the window
// commands (WIN_OPEN, WIN_CLOSE, TW_MODE, CHG_TW, FACE) and the interpreter's calls for
// message lines, speakers and the typing hold.
#pragma once
#include "script/record.h"

namespace tova {

struct Engine;

StepEnd HandleWinOpen(Engine& engine, Record& rec);
StepEnd HandleWinClose(Engine& engine, Record& rec);
StepEnd HandleTwMode(Engine& engine, Record& rec);
StepEnd HandleChgTw(Engine& engine, Record& rec);
StepEnd HandleFace(Engine& engine, Record& rec);

// Installs the message part's operations into the interpreter's calls (message lines, speakers,
// player names, the typing hold, the typed-character count and the remembered skip setting).
void InstallMessageCalls(Engine& engine);

}  // namespace tova
