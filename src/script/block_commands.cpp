// SELECT, CLICKMAP, SWITCH and CJMP: open a block, read its cases, and either continue at one
// case's body or hand the offered cases to the choice screens.
#include "app/engine.h"
#include "script/expression.h"
#include "script/expression_code.h"
#include "script/handlers.h"
#include "script/opcodes.h"
#include "script/script_slots.h"
#include "script/script_text.h"
#include "script/variable_access.h"

namespace tova::interp {

using namespace sjis;

namespace {

struct CaseLine {
  bool valid = false;        // the slot points at a case record
  std::string text;
  bool emptyCondition = false;
  bool holds = false;        // the condition is true (an empty one is not)
  uint32_t body = 0;         // where the case's statements start
};

// Reads the case record a slot points to, evaluating its condition.
CaseLine ReadCase(Engine& engine, const Record& rec, uint32_t offset) {
  CaseLine line;
  const uint8_t* code = rec.code;
  if (static_cast<size_t>(offset) + 6 > rec.codeSize) return line;
  const size_t end = static_cast<size_t>(offset) + 3 + code[offset + 2];
  if (end > rec.codeSize || code[offset + 2] < 3 || code[offset + 3] != kOpCase) return line;
  line.valid = true;
  line.text = ScriptText(engine.script.slots[kStorySlot], ReadU16(code + offset + 4));
  size_t pos = static_cast<size_t>(offset) + 6;
  if (pos < end && code[pos] == kExprEnd) {
    line.emptyCondition = true;
    line.body = static_cast<uint32_t>(pos + 1);
  } else {
    line.holds = EvalExpressionAt(engine, kEvalCondition, code, end, pos);
    line.body = static_cast<uint32_t>(pos);
  }
  return line;
}

}  // namespace

StepEnd HandleBlockCommand(Engine& engine, Record& rec) {
  ScriptState& script = engine.script;
  if (!EnterBlock(engine)) return StepEnd::kStop;
  const int depth = script.blockDepth;
  SVar(engine, svar::kBlockDepth) = depth;
  script.cancelTarget = 0;
  script.blockKind[depth] = BlockKind::kChoice;

  // The selector: CJMP's case number; SELECT's case number + 1, or 0 (or less) to ask.
  int32_t selected = -1;
  bool ask = false;
  std::string mapName;
  if (rec.opcode == kOpSelect || rec.opcode == kOpCjmp) {
    const uint16_t id = rec.Word();
    const int32_t value = id != 0xFFFF ? ReadVariable(engine, id) : 0;
    if (rec.opcode == kOpCjmp) {
      selected = value;
    } else if (value >= 1) {
      selected = value - 1;
    } else {
      ask = true;
    }
  } else if (rec.opcode == kOpClickMap) {
    mapName = ScriptText(engine.script.slots[kStorySlot], rec.Word());
    ask = true;
  }

  const int count = rec.Byte();
  const uint32_t slotsAt = rec.at;
  rec.at = slotsAt + 2u * static_cast<uint32_t>(count);
  const uint32_t exit = rec.Word();

  int offered = 0;
  int32_t firstTrueBody = -1;
  int32_t selectedBody = -1;
  std::fill(std::begin(script.caseVisible), std::end(script.caseVisible), 0);
  for (int i = 0; i < count; ++i) {
    rec.at = slotsAt + 2u * static_cast<uint32_t>(i);
    CaseLine line = ReadCase(engine, rec, rec.Word());
    if (!line.valid) continue;
    if (i == selected) selectedBody = static_cast<int32_t>(line.body);
    if (firstTrueBody < 0 && line.holds) firstTrueBody = static_cast<int32_t>(line.body);
    const bool isOffered = line.emptyCondition || line.holds;
    if (i < kMaxChoices) script.caseVisible[i] = isOffered ? 1 : 0;
    if (!isOffered) continue;
    if (SameText(line.text, "CANCEL")) {
      script.cancelTarget = static_cast<int>(line.body);
      if (i < kMaxChoices) script.caseVisible[i] = 0;
    } else if (offered < kMaxChoices) {  // a choice list shows at most 20
      script.choiceText[depth][offered] = line.text;
      script.choiceTarget[depth][offered] = static_cast<int>(line.body);
      ++offered;
    }
  }
  script.blockExit[depth] = static_cast<int>(exit);

  if (rec.opcode == kOpSwitch) {
    MoveStory(engine, firstTrueBody >= 0 ? static_cast<uint32_t>(firstTrueBody) : exit);
    return StepEnd::kZero;
  }
  if (!ask) {  // CJMP, or SELECT with a case number; a number without a case leaves the block
    MoveStory(engine, selectedBody >= 0 ? static_cast<uint32_t>(selectedBody) : exit);
    return StepEnd::kZero;
  }
  script.choiceCount[depth] = offered;
  if (offered == 0) {
    // Every case is hidden (or only CANCEL is left): nothing could ever be chosen, so the story
    // goes on after the block, for a click map as for a choice.
    MoveStory(engine, exit);
    return StepEnd::kZero;
  }
  const ScriptCalls& calls = engine.script.calls;
  if (rec.opcode == kOpSelect) {
    if (calls.openChoice != nullptr) calls.openChoice(engine, depth);
    else engine.state.gameMode = kModeChoice;  // nothing shows choices yet: the story waits
  } else {
    if (calls.openClickMap != nullptr) calls.openClickMap(engine, depth, mapName);
    else engine.state.gameMode = kModeClickMap;
  }
  return StepEnd::kStop;
}

}  // namespace tova::interp
