/*
 * Runs the story script one record at a time and implements the structural records: text and
 * speaker lines with read marks, waits, assignments, blocks, IF/ELSE skipping, jumps, calls and
 * returns. StepScript decodes the record at the story slot's position, moves the position past it,
 * and hands it to the handler for its opcode, so a handler that moves the story overrides that
 * advance. The handlers share the block depth, the per-depth block kind, exit and loop-exit
 * tables, the call stack and skipState. KeepStoryPlace and ReturnToStoryPlace copy this state out
 * and back in.
 */
#include "script/interpreter.h"

#include <algorithm>
#include <iterator>

#include "app/engine.h"
#include "script/expression.h"
#include "script/handlers.h"
#include "script/opcodes.h"
#include "script/script_error.h"
#include "script/script_slots.h"
#include "script/script_text.h"

namespace tova {

using namespace sjis;

namespace {

// One read mark bit per numbered line, eight to each byte of the table.
constexpr int kReadMarkCount = kReadMarkBytes * 8;

ScriptSlot& Story(Engine& engine) { return engine.script.slots[kStorySlot]; }

// A text operand is a 16-bit word that ScriptText resolves against the story slot's script.
std::string TextOperand(Engine& engine, Record& rec) { return ScriptText(Story(engine), rec.Word()); }

// These helpers call optional hooks. Without an expandNames hook the text stays unchanged, and
// without a typedChars hook the count is 0.
std::string Expand(Engine& engine, std::string text) {
  if (engine.script.calls.expandNames != nullptr) return engine.script.calls.expandNames(engine, text);
  return text;
}

int TypedChars(Engine& engine) {
  return engine.script.calls.typedChars != nullptr ? engine.script.calls.typedChars(engine) : 0;
}

void ResetTypedChars(Engine& engine) {
  if (engine.script.calls.resetTypedChars != nullptr) engine.script.calls.resetTypedChars(engine);
}

// Marks a message or speaker line as read and gives the colour to show it in: S31 for a line
// read before when G54 asks for it, else S30. S809 tells whether the line was read before.
uint32_t ApplyReadMark(Engine& engine, int line) {
  int32_t& lineRead = SVar(engine, svar::kLineRead);
  const uint32_t normal = static_cast<uint32_t>(SVar(engine, svar::kTextColour0));
  const int32_t wasRead = lineRead;
  const int64_t number = static_cast<int64_t>(Story(engine).readFlagBase) + line;
  // A negative base, or a number beyond the table, makes the line count as read, shown in the
  // normal colour.
  if (Story(engine).readFlagBase < 0 || number >= kReadMarkCount) {
    lineRead = 1;  // the script keeps no read marks
    return normal;
  }
  uint8_t& byte = engine.script.readMarks[static_cast<size_t>(number >> 3)];
  const uint8_t bit = static_cast<uint8_t>(1u << (number & 7));
  uint32_t colour = normal;
  if (byte & bit) {
    lineRead = 1;
    if (GVar(engine, gvar::kReadColour) != 0) colour = static_cast<uint32_t>(SVar(engine, svar::kReadTextColour));
    // Skip kind 1 restores the remembered skip mode on text read before.
    if (GVar(engine, gvar::kSkipKind) == 1 && engine.script.calls.rememberedSkip != nullptr) {
      engine.state.skipMode = engine.script.calls.rememberedSkip(engine);
    }
  } else {
    lineRead = 0;
    if (GVar(engine, gvar::kSkipKind) < 2) engine.state.skipMode = 0;  // skipping stops at unread text
  }
  // Buttons are refreshed only when the read state differs from the previous line's.
  if (lineRead != wasRead) engine.calls.refreshButtons(engine);
  // The bit is set only after it was tested, so the first showing of a line counts as unread.
  byte |= bit;
  return colour;
}

bool EvalInRecord(Engine& engine, Record& rec, int mode) {
  // Evaluates from a copy of the record's operand position, bounded by the record's end, so the
  // record's own position does not move.
  size_t pos = rec.Position();
  return EvalExpressionAt(engine, mode, rec.code, rec.end, pos);
}

// A running presentation holds the script unless S12 lets this kind of lock through.
bool PresentationHolds(const Engine& engine) {
  const PresentationLock lock = engine.state.presentationLock;
  if (lock == PresentationLock::kNone) return false;
  // kEveryLock holds on any lock and kUnlessRebuilt on all but kRebuilt; any other value lets the
  // script run.
  const int hold = SVar(engine, svar::kPresentationHold);
  return hold == presentation_hold::kEveryLock ||
         (hold == presentation_hold::kUnlessRebuilt && lock != PresentationLock::kRebuilt);
}

}  // namespace

// --- Stepping ------------------------------------------------------------------------------

uint8_t StepScript(Engine& engine) {
  ScriptState& script = engine.script;
  // Either hold returns before any record is read, leaving the position where it was.
  if (script.calls.textHolds != nullptr && script.calls.textHolds(engine)) return kStepStop;
  if (PresentationHolds(engine)) return kStepStop;

  ScriptSlot& slot = Story(engine);
  const std::vector<uint8_t>& code = slot.script.code;
  const uint32_t pos = slot.position;
  // A record is a 16-bit line number, a length byte and that many bytes of opcode and operands.
  // Both the header and the declared length must fit in the code.
  if (!slot.loaded || static_cast<size_t>(pos) + 3 > code.size() ||
      static_cast<size_t>(pos) + 3 + code[pos + 2] > code.size()) {
    // Only damaged code gets here: every story script ends with END.
    interp::StopStory(engine, "スクリプトの終わりを越えた");
    return kStepStop;
  }
  Record rec;
  rec.code = code.data();
  rec.codeSize = static_cast<uint32_t>(code.size());
  rec.start = pos;
  rec.line = ReadU16(&code[pos]);
  // Example: at pos 100 with length 5, the opcode is at 103, the four operand bytes are at
  // 104-107, and end is 108.
  const uint8_t length = code[pos + 2];
  rec.end = pos + 3 + length;
  if (length > 0) {
    rec.opcode = code[pos + 3];
    rec.operands = &code[pos + 4];
    rec.size = length - 1u;
  }
  slot.currentLine = rec.line;
  // The record's offset is published to the script variables before the record runs.
  SVar(engine, svar::kRecordOffset) = static_cast<int32_t>(pos);

  // The position moves past the record before its handler runs. A handler's MoveStory replaces it;
  // a handler that does not move the story leaves it at the next record.
  slot.position = rec.end;
  // After a false IF or LOOP, skipState 1 drops the one following record. A block open is the
  // exception: HandleBlockOpen skips that whole block.
  if (script.skipState == 1 && rec.opcode != kOpBlockOpen) {
    script.skipState = 0;
    return kStepContinue;
  }
  StepEnd end = HandlerFor(rec.opcode)(engine, rec);
  // kStop stops and kZero always continues; any other end stops only when the step-singly variable
  // is nonzero.
  switch (end) {
    case StepEnd::kStop: return kStepStop;
    case StepEnd::kZero: return kStepContinue;
    default: return SVar(engine, svar::kStepSingly) != 0 ? kStepStop : kStepContinue;
  }
}

// --- Jumps ---------------------------------------------------------------------------------

bool JumpToScript(Engine& engine, const std::string& target, bool isCall) {
  ScriptState& script = engine.script;
  // Names are matched upper-cased. The colour filter and auto preset are cleared even when the
  // jump then fails.
  std::string upper = UpperCase(target);
  SVar(engine, svar::kColourFilter) = 0;
  SVar(engine, svar::kAutoPreset) = 0;
  // Only a call needs a free level; a plain jump drops every call level instead.
  if (isCall && script.callDepth >= kCallLevels) {
    ReportScriptError(engine, kScriptErrorRun, "コールが10段を超えた:", upper);
    return false;
  }
  // The target is NAME or NAME:LABEL. Without a colon the label is empty and the script starts at
  // offset 0.
  size_t colon = upper.find(':');
  std::string name = upper.substr(0, colon);
  std::string label = colon == std::string::npos ? std::string() : upper.substr(colon + 1);

  ScriptSlot& slot = Story(engine);
  std::optional<ScriptSlot> loaded = FetchScript(engine, name);
  if (!loaded) {
    ReportScriptError(engine, kScriptErrorRun, "スクリプト", name, "がない");
    ReportScriptError(engine, kScriptErrorRun, "スクリプト(", name, ")がない");
    return false;
  }
  // A label the target lacks stops the jump here, reported at the jump's own line, instead of
  // starting the target script from its top.
  int offset = 0;
  if (!label.empty()) {
    offset = LabelOffset(*loaded, label);
    if (offset < 0) {
      ReportScriptError(engine, kScriptErrorRun, "ラベル:", label);
      return false;
    }
  }
  // The caller's state changes only once the new script is in place.
  CallLevel caller{slot.name, static_cast<int>(slot.position), script.blockDepth};
  InstallScript(engine, kStorySlot, std::move(*loaded));
  // A call pushes the caller's name, its position past the CALL and its block depth for HandleEnd
  // to restore. A plain jump empties both the call and the block levels.
  if (isCall) {
    script.callStack[script.callDepth++] = std::move(caller);
    SVar(engine, svar::kCallDepth) = script.callDepth;
  } else {
    script.blockDepth = 0;
    script.callDepth = 0;
  }
  MoveStory(engine, static_cast<uint32_t>(offset));
  engine.state.waitState = kWaitNone;
  return true;
}

// Snapshots the story's script name, position, block tables and call stack for ReturnToStoryPlace.
StoryPlace KeepStoryPlace(const Engine& engine) {
  const ScriptState& script = engine.script;
  StoryPlace place;
  place.script = script.slots[kStorySlot].name;
  place.position = script.slots[kStorySlot].position;
  place.blockDepth = script.blockDepth;
  std::copy(std::begin(script.blockExit), std::end(script.blockExit), place.blockExit);
  std::copy(std::begin(script.blockKind), std::end(script.blockKind), place.blockKind);
  std::copy(std::begin(script.loopExit), std::end(script.loopExit), place.loopExit);
  std::copy(std::begin(script.callStack), std::end(script.callStack), place.callStack);
  place.callDepth = script.callDepth;
  return place;
}

bool ReturnToStoryPlace(Engine& engine, const StoryPlace& place) {
  ScriptState& script = engine.script;
  // An empty name or a failed load returns false before any block or call state is restored.
  // Otherwise every saved table comes back, skipState is cleared and the depth variables are
  // republished.
  if (place.script.empty() || !LoadScript(engine, place.script, kStorySlot)) return false;
  script.blockDepth = place.blockDepth;
  std::copy(std::begin(place.blockExit), std::end(place.blockExit), script.blockExit);
  std::copy(std::begin(place.blockKind), std::end(place.blockKind), script.blockKind);
  std::copy(std::begin(place.loopExit), std::end(place.loopExit), script.loopExit);
  std::copy(std::begin(place.callStack), std::end(place.callStack), script.callStack);
  script.callDepth = place.callDepth;
  script.skipState = 0;
  SVar(engine, svar::kCallDepth) = script.callDepth;
  SVar(engine, svar::kBlockDepth) = script.blockDepth;
  MoveStory(engine, place.position);
  engine.state.waitState = kWaitNone;
  return true;
}

bool CallOnEmptyStack(Engine& engine, const std::string& target) {
  ScriptState& script = engine.script;
  // Clearing every level first makes this call the only one, so its END returns to where the story
  // stood.
  script.callDepth = 0;
  script.blockDepth = 0;
  script.skipState = 0;
  SVar(engine, svar::kCallDepth) = 0;
  return JumpToScript(engine, target, true);
}

bool TakeChoice(Engine& engine, int index) {
  ScriptState& script = engine.script;
  const int depth = script.blockDepth;
  // The index must be below both the current depth's choice count and kMaxChoices; the target
  // comes from the same depth's table.
  if (index < 0 || index >= script.choiceCount[depth] || index >= kMaxChoices) return false;
  MoveStory(engine, static_cast<uint32_t>(script.choiceTarget[depth][index]));
  engine.state.gameMode = kModeStory;
  return true;
}

bool TakeCancel(Engine& engine) {
  // A cancel target of 0 means none is set.
  if (engine.script.cancelTarget == 0) return false;
  MoveStory(engine, static_cast<uint32_t>(engine.script.cancelTarget));
  engine.state.gameMode = kModeStory;
  return true;
}

namespace interp {

void StopStory(Engine& engine, const char* message) {
  ReportScriptError(engine, kScriptErrorRun, message);
  engine.state.gameMode = kModeIdle;
}

bool EnterBlock(Engine& engine) {
  // Depths run from 0 to kBlockLevels - 1. Entering past the last one stops the story instead of
  // indexing past the per-depth tables.
  if (engine.script.blockDepth >= kBlockLevels - 1) {
    StopStory(engine, "ブロックネストエラー。停止します。");
    return false;
  }
  ++engine.script.blockDepth;
  return true;
}

void SetAutoCountdown(Engine& engine, int characters) {
  if (engine.state.autoMode == 0) return;
  // Example: 45 characters in auto mode 1 give (45 / 15 + 5) * 2 = 16. A higher mode lengthens the
  // countdown.
  engine.state.autoCountdown = (characters / 15 + 5) * (engine.state.autoMode + 1);
}

// --- Structural records --------------------------------------------------------------------

StepEnd HandleNop(Engine&, Record&) { return StepEnd::kContinue; }

StepEnd HandleText(Engine& engine, Record& rec) {
  std::string text = Expand(engine, TextOperand(engine, rec));
  const ScriptCalls& calls = engine.script.calls;
  // In the staff roll the line goes only to the staff-roll hook, with no read mark and no message
  // state.
  if (engine.state.gameMode == kModeStaffRoll) {
    if (calls.staffRollLine != nullptr) calls.staffRollLine(engine, text);
    return StepEnd::kStop;
  }
  uint32_t colour = ApplyReadMark(engine, rec.line);
  if (engine.state.skipMode != 0) engine.state.rerunScript = 1;
  engine.script.currentMessage = text;
  if (calls.startLine != nullptr) calls.startLine(engine, text, colour);
  return StepEnd::kStop;
}

StepEnd HandleKept(Engine& engine, Record&) {
  engine.state.rerunScript = 1;
  return StepEnd::kStop;
}

StepEnd HandleBlank(Engine& engine, Record&) {
  // A blank record only passes an empty line to the staff roll; in any other mode it does nothing.
  if (engine.state.gameMode == kModeStaffRoll && engine.script.calls.staffRollLine != nullptr) {
    engine.script.calls.staffRollLine(engine, std::string());
  }
  return StepEnd::kContinue;
}

StepEnd HandlePageWait(Engine& engine, Record&) {
  // With a message pause mode set, the countdown follows the number of characters typed for the
  // page.
  if (engine.config.messagePauseMode != 0) {
    SetAutoCountdown(engine, TypedChars(engine));
  } else if (engine.state.autoCountdown == 0) {
    // The countdown is loaded where the typed line ends; auto mode turned on after that (a
    // press in the frame between the line's end and this wait) counts down as a press during
    // the wait does, instead of leaving the page waiting for a click.
    SetAutoCountdown(engine, 10);
  }
  ResetTypedChars(engine);
  engine.state.waitState = kWaitPage;
  return StepEnd::kStop;
}

StepEnd HandleLineWait(Engine& engine, Record&) {
  engine.state.waitState = kWaitLine;
  SetAutoCountdown(engine, 20);
  ResetTypedChars(engine);
  return StepEnd::kStop;
}

StepEnd HandleAssign(Engine& engine, Record& rec) {
  EvalInRecord(engine, rec, kEvalAssign);
  return StepEnd::kContinue;
}

StepEnd HandleBlockOpen(Engine& engine, Record& rec) {
  ScriptState& script = engine.script;
  // The operands are a block type byte, then the offset just past the block, which includes its
  // close.
  const uint8_t type = rec.Byte();
  const uint16_t after = rec.Word();
  if (script.skipState == 1) {  // the block an IF or LOOP governs is skipped
    MoveStory(engine, after);
    // skipState 2 tells a following ELSE that its IF's block was skipped.
    script.skipState = 2;
    return StepEnd::kContinue;
  }
  if (!EnterBlock(engine)) return StepEnd::kStop;
  const int depth = script.blockDepth;
  // Any type other than loop or IF is recorded as a plain block.
  script.blockKind[depth] = type == kBlockLoop ? BlockKind::kLoop : type == kBlockIf ? BlockKind::kIf : BlockKind::kPlain;
  if (type == kBlockLoop) script.loopExit[depth] = after;
  return StepEnd::kContinue;
}

StepEnd HandleBlockClose(Engine& engine, Record& rec) {
  ScriptState& script = engine.script;
  const uint8_t type = rec.Byte();
  // back is the offset a loop block returns to when its close is reached.
  const uint16_t back = rec.Word();
  // A close at depth 0 has no block to close, so it stops the story.
  if (script.blockDepth < 1) {
    StopStory(engine, "ブロックネストエラー。停止します。");
    return StepEnd::kStop;
  }
  --script.blockDepth;
  SVar(engine, svar::kBlockDepth) = script.blockDepth;
  if (type == kBlockLoop) MoveStory(engine, back);
  return StepEnd::kContinue;
}

StepEnd HandleCase(Engine& engine, Record& rec) {
  // A case body ran into the next case line: leave the block at its "}".
  MoveStory(engine, static_cast<uint32_t>(engine.script.blockExit[engine.script.blockDepth]));
  return StepEnd::kContinue;
}

StepEnd HandleSpeaker(Engine& engine, Record& rec) {
  std::string name;
  if (rec.opcode == kOpPlayerName) {
    // A player-name speaker carries an index. Only 0-3 name a string; any other index leaves the
    // name empty.
    const uint8_t n = rec.Byte();
    if (n < 4) name = engine.vars.strings[n];
  } else {
    name = Expand(engine, TextOperand(engine, rec));
  }
  // Speaker lines take read marks like text lines, but they return kContinue so the record after
  // them runs in the same step.
  uint32_t colour = ApplyReadMark(engine, rec.line);
  engine.script.currentSpeaker = name;
  if (engine.script.calls.showSpeaker != nullptr) engine.script.calls.showSpeaker(engine, name, colour);
  return StepEnd::kContinue;
}

StepEnd HandleJmp(Engine& engine, Record& rec) {
  const uint8_t kind = rec.Byte();
  const std::string target = TextOperand(engine, rec);
  // Kind 0 clears the scene's pictures before the jump.
  if (kind == 0 && engine.script.calls.clearScenePictures != nullptr) engine.script.calls.clearScenePictures(engine);
  if (PlayContext(engine) == 2) {  // a recollection ends instead of jumping
    engine.calls.endRecollection(engine);
    return StepEnd::kStop;
  }
  // A failed jump has already been reported, and the story goes on at the record after the JMP.
  JumpToScript(engine, target, false);
  return StepEnd::kContinue;
}

StepEnd HandleCall(Engine& engine, Record& rec) {
  // The story already stands past the CALL: the call level keeps that as its return position.
  JumpToScript(engine, TextOperand(engine, rec), true);
  return StepEnd::kContinue;
}

StepEnd HandleGo(Engine& engine, Record& rec) {
  ScriptState& script = engine.script;
  const std::string name = TextOperand(engine, rec);
  // GO looks the label up in the current story script only. An unknown label is reported and the
  // story goes on at the next record.
  int offset = LabelOffset(Story(engine), name);
  if (offset < 0) {
    ReportScriptError(engine, kScriptErrorRun, "ラベル:", name);
    return StepEnd::kContinue;
  }
  MoveStory(engine, static_cast<uint32_t>(offset));
  // The block depth falls back to the depth the current call level was entered at, or to 0 outside
  // any call.
  script.blockDepth = script.callDepth == 0 ? 0 : script.callStack[script.callDepth - 1].blockDepth;
  return StepEnd::kContinue;
}

StepEnd HandleIf(Engine& engine, Record& rec) {  // also LOOP
  // A true condition leaves skipState 0. A false one sets 1, so StepScript or HandleBlockOpen
  // skips the governed record or block.
  engine.script.skipState = EvalInRecord(engine, rec, kEvalCondition) ? 0 : 1;
  return StepEnd::kContinue;
}

StepEnd HandleElse(Engine& engine, Record&) {
  // skipState 2 means the IF's block was skipped, so the ELSE part runs; otherwise the ELSE part
  // is skipped in turn.
  engine.script.skipState = engine.script.skipState == 2 ? 0 : 1;
  return StepEnd::kContinue;
}

StepEnd HandleEnd(Engine& engine, Record& rec) {
  ScriptState& script = engine.script;
  // Returning from the first call level of a recollection ends the recollection instead.
  if (script.callDepth == 1 && PlayContext(engine) == 2) {
    engine.calls.endRecollection(engine);
    return StepEnd::kStop;
  }
  script.thumbnailName.clear();
  if (script.callDepth == 0) {
    StopStory(engine, "ネストエラーでリターンできない");
    return StepEnd::kStop;
  }
  // The level is copied, and it is popped only after the caller's script has loaded.
  const CallLevel level = script.callStack[script.callDepth - 1];
  if (!LoadScript(engine, level.script, kStorySlot)) {
    // The caller cannot be brought back: going on in the called script's code would be wrong.
    engine.state.gameMode = kModeIdle;
    return StepEnd::kStop;
  }
  script.blockDepth = level.blockDepth;
  --script.callDepth;
  SVar(engine, svar::kCallDepth) = script.callDepth;
  MoveStory(engine, static_cast<uint32_t>(level.returnPosition));
  return StepEnd::kStop;
}

StepEnd HandleStop(Engine& engine, Record&) {
  engine.state.skipMode = 0;
  return StepEnd::kStop;
}

StepEnd HandleBreak(Engine& engine, Record& rec) {
  // Leave the innermost block command or LOOP around the BREAK, from whatever block inside
  // it the BREAK stands in.
  ScriptState& script = engine.script;
  // The search walks outward from the current depth, so a BREAK in an IF nested inside a loop
  // still leaves the loop.
  for (int depth = script.blockDepth; depth >= 1; --depth) {
    if (script.blockKind[depth] == BlockKind::kChoice) {
      script.blockDepth = depth;
      MoveStory(engine, static_cast<uint32_t>(script.blockExit[depth]));  // its "}" lowers the depth
      return StepEnd::kContinue;
    }
    if (script.blockKind[depth] == BlockKind::kLoop) {
      // A loop is left directly: its depth is dropped here, and the story moves past the loop's
      // block, so its close never runs.
      script.blockDepth = depth - 1;
      SVar(engine, svar::kBlockDepth) = script.blockDepth;
      MoveStory(engine, static_cast<uint32_t>(script.loopExit[depth]));
      return StepEnd::kContinue;
    }
  }
  // No block of a known kind (after a saved game was loaded): the exit of the current depth.
  if (script.blockExit[script.blockDepth] != 0) MoveStory(engine, static_cast<uint32_t>(script.blockExit[script.blockDepth]));
  return StepEnd::kContinue;
}

}  // namespace interp

}  // namespace tova
