/*
 * Decodes the scene command records into calls to the scene operations. Each handler reads its
 * operands in record order through Record (Byte, Word, SWord). Word operands become script text
 * from the story slot, or, in OBJ, variable values. The StepEnd each handler returns decides
 * whether the script goes on in this frame: kStop for a background that has a transition and for
 * blocking slides, and kContinue otherwise. Commands that only set values also set rerunScript
 * through Rerun.
 */
#include "scene/scene_commands.h"

#include <string>

#include "app/engine.h"
#include "scene/scene_layers.h"
#include "scene/scene_vars.h"
#include "script/opcodes.h"
#include "script/script_slots.h"
#include "script/variable_access.h"
#include "text/name_plate.h"

namespace tova::interp {

namespace {

constexpr int kFastTransition = 4;

// Text operands are indexes that ScriptText resolves against the story slot.
std::string Text(Engine& engine, uint16_t index) { return ScriptText(engine.script.slots[kStorySlot], index); }

// Commands that only store values let the script run on in the same frame.
StepEnd Rerun(Engine& engine) {
  engine.state.rerunScript = 1;
  return StepEnd::kContinue;
}

StepEnd Background(Engine& engine, Record& rec, bool keepSprites) {
  // Both operands are read before any branch, so the whole record is consumed even when the staff
  // roll returns early.
  int transition = rec.Byte();
  const std::string name = Text(engine, rec.Word());
  if (engine.state.gameMode == kModeStaffRoll) {
    engine.scene.calls.setStaffRollBackground(engine, name);
    // During the staff roll, the name goes only to the roll's background; the name plate and
    // line-up are left untouched.
    return StepEnd::kStop;
  }
  // With the fast-effects option, a transition the script does not force becomes the quick one.
  if (transition != 0 && GVar(engine, gvar::kFastEffects) != 0 && SVar(engine, svar::kTransitionsForced) == 0) {
    transition = kFastTransition;
  }
  ClearNamePlate(engine);  // a new scene has no speaker yet
  // BGKEEP keeps the line-up. BG clears it, with a transition argument of 0, only when a line-up
  // is shown.
  if (!keepSprites && engine.scene.lineupCount != 0) ClearCharacters(engine, 0);
  SetBackground(engine, name, transition);
  // The script waits only when a transition was asked for.
  return transition != 0 ? StepEnd::kStop : StepEnd::kContinue;
}

}  // namespace

StepEnd HandleBg(Engine& engine, Record& rec) { return Background(engine, rec, false); }
StepEnd HandleBgKeep(Engine& engine, Record& rec) { return Background(engine, rec, true); }

StepEnd HandleSpr(Engine& engine, Record& rec) {
  const int transition = rec.Byte();
  // The count is capped at kLineupSlots, so the names array cannot overrun.
  const int count = std::min<int>(rec.Byte(), kLineupSlots);
  std::string names[kLineupSlots];
  for (int q = 0; q < count; ++q) names[q] = Text(engine, rec.Word());
  ClearNamePlate(engine);
  engine.scene.sprLine = engine.script.slots[kStorySlot].currentLine;
  ShowLineup(engine, count, names, transition);
  return StepEnd::kContinue;
}

StepEnd HandleClrs(Engine& engine, Record& rec) {
  ClearCharacters(engine, rec.Byte());
  return StepEnd::kContinue;
}

StepEnd HandleChar(Engine& engine, Record& rec) {
  const int slot = rec.Byte();
  const std::string name = Text(engine, rec.Word());
  const int x = rec.SWord();
  const int y = rec.SWord();
  PlaceCharacter(engine, slot, name, x, y);
  return Rerun(engine);
}

StepEnd HandleDelChar(Engine& engine, Record& rec) {
  RemoveCharacter(engine, rec.Byte());
  return Rerun(engine);
}

StepEnd HandlePosSpr(Engine& engine, Record& rec) {
  const int slot = rec.Byte();
  const int x = rec.SWord();
  const int y = rec.SWord();
  rec.SWord();  // the third number is not used
  MoveCharacter(engine, slot, x, y);
  return Rerun(engine);
}

StepEnd HandleSlideSpr(Engine& engine, Record& rec) {
  // IN_SPR, OUT_SPR and MOV_SPR share this handler. The opcode's distance from kOpInSpr gives the
  // kind, so IN_SPR itself gives 0.
  const int kind = rec.opcode - kOpInSpr;
  const int slot = rec.Byte();
  const int duration = rec.SWord();
  const int x = rec.SWord();
  const int y = rec.SWord();
  AnimateLineupSlot(engine, kind, slot, duration, x, y);
  // The slide runs its own frames before it returns, and then the step stops.
  return StepEnd::kStop;
}

StepEnd HandleTransSpr(Engine& engine, Record& rec) {
  const int slot = rec.Byte();
  SetSlotAlpha(engine, slot, rec.Byte());
  return Rerun(engine);
}

StepEnd HandleZoomSpr(Engine& engine, Record& rec) {
  const int slot = rec.Byte();
  SetSlotZoom(engine, slot, rec.SWord());
  return Rerun(engine);
}

StepEnd HandleBring(Engine& engine, Record& rec) {
  const int mode = rec.Byte();
  const int count = rec.Byte();
  int values[kLineupSlots] = {};
  // All count bytes are read so the record is consumed, but only the first kLineupSlots are kept.
  // BringSlots still gets the uncapped count.
  for (int i = 0; i < count; ++i) {
    // For example, byte 255 gives -1 and byte 128 gives -128.
    const int value = static_cast<int8_t>(rec.Byte());  // the low byte of a signed number
    if (i < kLineupSlots) values[i] = value;
  }
  BringSlots(engine, mode, count, values);
  return StepEnd::kContinue;
}

StepEnd HandleOvr(Engine& engine, Record& rec) {
  const int transition = rec.Byte();
  SetOverlay(engine, Text(engine, rec.Word()), transition);
  return StepEnd::kContinue;
}

StepEnd HandleObjSet(Engine& engine, Record& rec) {
  const int index = rec.Byte();
  const std::string name = Text(engine, rec.Word());
  const int x = rec.SWord();
  const int y = rec.SWord();
  rec.Byte();  // the last byte is not used
  SetObject(engine, index, name, x, y);
  return Rerun(engine);
}

StepEnd HandleObjDel(Engine& engine, Record& rec) {
  DeleteObject(engine, rec.Byte());
  return Rerun(engine);
}

StepEnd HandleObjAnim(Engine& engine, Record& rec) {
  const int kind = rec.Byte();
  const int index = rec.Byte();
  const int duration = rec.SWord();
  const int x = rec.SWord();
  const int y = rec.SWord();
  rec.SWord();  // the fourth number is not used
  AnimateObject(engine, kind, index, duration, x, y);
  return StepEnd::kContinue;
}

StepEnd HandleObj(Engine& engine, Record& rec) {
  // The count includes the index operand, so count 1 sets no fields and count 0 reads nothing
  // more.
  const int count = rec.Byte();
  if (count < 1) return StepEnd::kContinue;
  // These words are operands that ReadOperand resolves, not text.
  const int index = ReadOperand(engine, rec.Word());
  int values[5] = {};
  int fields = 0;
  for (int i = 1; i < count; ++i) {
    const int value = ReadOperand(engine, rec.Word());
    // Values after the fifth are read and dropped, and fields tells SetObjectFields how many were
    // kept. For example, count 4 gives fields = 3.
    if (fields < 5) values[fields++] = value;
  }
  SetObjectFields(engine, index, values, fields);
  return StepEnd::kContinue;
}

StepEnd HandleBgZoom(Engine& engine, Record& rec) {
  const int zoom = rec.SWord();
  const int duration = rec.SWord();
  const int x = rec.SWord();
  const int y = rec.SWord();
  SetWideBgView(engine, zoom, duration, x, y);
  // With a zero duration, rerunScript is set, as the commands that only set values do. A timed pan
  // returns kContinue without it.
  if (duration == 0) engine.state.rerunScript = 1;
  return StepEnd::kContinue;
}

}  // namespace tova::interp
