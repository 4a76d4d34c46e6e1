// Handlers of the interpreter's own records and of the commands built so far.
#pragma once
#include "script/record.h"

namespace tova {

struct Engine;

namespace interp {

// Structural records (interpreter.cpp).
StepEnd HandleNop(Engine&, Record&);
StepEnd HandleText(Engine&, Record&);
StepEnd HandleKept(Engine&, Record&);
StepEnd HandleBlank(Engine&, Record&);
StepEnd HandlePageWait(Engine&, Record&);
StepEnd HandleLineWait(Engine&, Record&);
StepEnd HandleAssign(Engine&, Record&);
StepEnd HandleBlockOpen(Engine&, Record&);
StepEnd HandleBlockClose(Engine&, Record&);
StepEnd HandleCase(Engine&, Record&);
StepEnd HandleSpeaker(Engine&, Record&);
StepEnd HandleJmp(Engine&, Record&);
StepEnd HandleCall(Engine&, Record&);
StepEnd HandleGo(Engine&, Record&);
StepEnd HandleIf(Engine&, Record&);
StepEnd HandleElse(Engine&, Record&);
StepEnd HandleEnd(Engine&, Record&);
StepEnd HandleStop(Engine&, Record&);
StepEnd HandleBreak(Engine&, Record&);

// Block commands (block_commands.cpp).
StepEnd HandleBlockCommand(Engine&, Record&);

// Commands whose whole effect lies in the script's variables and the engine state
// (system_commands.cpp).
StepEnd HandleUntil(Engine&, Record&);
StepEnd HandleSleep(Engine&, Record&);
StepEnd HandleClick(Engine&, Record&);
StepEnd HandleCls(Engine&, Record&);
StepEnd HandleGameInit(Engine&, Record&);
StepEnd HandleTwSet(Engine&, Record&);
StepEnd HandleVsync(Engine&, Record&);
StepEnd HandleGame(Engine&, Record&);
StepEnd HandleSaveThmb(Engine&, Record&);
StepEnd HandleMemClr(Engine&, Record&);
StepEnd HandleTitle(Engine&, Record&);
StepEnd HandleSaveCtrl(Engine&, Record&);
StepEnd HandleGameClr(Engine&, Record&);
StepEnd HandleExitGame(Engine&, Record&);
StepEnd HandleSetName(Engine&, Record&);
StepEnd HandleConfig(Engine&, Record&);
StepEnd HandleLoad(Engine&, Record&);
StepEnd HandleWeb(Engine&, Record&);
StepEnd HandleNoEffect(Engine&, Record&);
StepEnd HandleNoEffectStop(Engine&, Record&);

// Blocks and stopping the story (interpreter.cpp).
bool EnterBlock(Engine& engine);            // blockDepth + 1; false (story stopped) beyond depth 9
void StopStory(Engine& engine, const char* message);
// Loads the auto-advance countdown for a number of characters while auto mode is on.
void SetAutoCountdown(Engine& engine, int characters);

}  // namespace interp
}  // namespace tova
