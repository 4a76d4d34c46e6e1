/*
 * Reads compiled scripts into the engine's slots and moves the story slot's position. A script
 * reaches a slot through LoadScriptBytes, or through FetchScript followed by InstallScript, which
 * LoadScript joins while reporting failures. SeekLine, GotoLabel and restored games all end in
 * MoveStory, which only sets slot 0's position. Only slot 0 takes a new read-mark base; other
 * slots keep theirs.
 */
#include "script/script_slots.h"

#include "app/engine.h"
#include "archive/load_script_image.h"
#include "script/script_error.h"
#include "script/script_text.h"

namespace tova {

using namespace sjis;

bool LoadScriptBytes(Engine& engine, int slot, const std::string& name, const uint8_t* data, size_t size,
                     int32_t readFlagBase) {
  if (slot < 0 || slot >= kScriptSlots) return false;
  // The slot is changed only after the bytes parse, so a failed read leaves it as it was.
  std::optional<CompiledScript> script = ReadCompiledFile(data, size);
  if (!script) return false;
  ScriptSlot& target = engine.script.slots[slot];
  target.script = std::move(*script);
  target.name = UpperCase(name);
  target.position = 0;
  target.currentLine = 0;
  target.loaded = true;
  if (slot == kStorySlot) target.readFlagBase = readFlagBase;
  return true;
}

std::optional<ScriptSlot> FetchScript(Engine& engine, const std::string& name) {
  const std::string upper = UpperCase(name);
  // An installed fetch hook replaces the archive lookup; either one gets the upper-cased name.
  std::optional<ScriptImage> image = engine.script.calls.fetchScript != nullptr
                                         ? engine.script.calls.fetchScript(engine, upper)
                                         : LoadScriptImage(engine.archives, upper);
  // A length beyond the bytes held is refused before parsing.
  if (!image || image->length > image->bytes.size()) return std::nullopt;
  std::optional<CompiledScript> script = ReadCompiledFile(image->bytes.data(), image->length);
  if (!script) return std::nullopt;
  ScriptSlot slot;
  slot.script = std::move(*script);
  slot.name = upper;
  slot.readFlagBase = image->readFlagBase;
  slot.loaded = true;
  return slot;
}

void InstallScript(Engine& engine, int slot, ScriptSlot&& fetched) {
  if (slot < 0 || slot >= kScriptSlots) return;
  ScriptSlot& target = engine.script.slots[slot];
  // Read before the move, because a slot other than the story slot keeps its old base.
  const int32_t readFlagBase = slot == kStorySlot ? fetched.readFlagBase : target.readFlagBase;
  target = std::move(fetched);
  target.position = 0;
  target.currentLine = 0;
  target.readFlagBase = readFlagBase;
}

bool LoadScript(Engine& engine, const std::string& name, int slot) {
  std::optional<ScriptSlot> fetched = FetchScript(engine, name);
  // An out-of-range slot is reported as a missing script too.
  if (fetched && slot >= 0 && slot < kScriptSlots) {
    InstallScript(engine, slot, std::move(*fetched));
    return true;
  }
  ReportScriptError(engine, kScriptErrorRun, "スクリプト", UpperCase(name), "がない");
  return false;
}

void MoveStory(Engine& engine, uint32_t offset) { engine.script.slots[kStorySlot].position = offset; }

void SeekLine(Engine& engine, int line) {
  ScriptSlot& slot = engine.script.slots[kStorySlot];
  const std::vector<uint8_t>& code = slot.script.code;
  size_t pos = 0;
  size_t last = 0;
  // Each record starts with a two-byte line and a length byte, and 3 plus that length reaches the
  // next record; the walk stops when fewer than 3 bytes remain.
  while (pos + 3 <= code.size()) {
    if (ReadU16(&code[pos]) >= line) {
      MoveStory(engine, static_cast<uint32_t>(pos));
      return;
    }
    last = pos;
    pos += 3 + code[pos + 2];
  }
  // With empty or too-short code, last stays 0.
  MoveStory(engine, static_cast<uint32_t>(last));
}

int GotoLabel(Engine& engine, const std::string& name) {
  ScriptSlot& slot = engine.script.slots[kStorySlot];
  int offset = LabelOffset(slot, name);
  if (offset < 0) {
    ReportScriptError(engine, kScriptErrorRun, "ラベル:", name);
    return 1;
  }
  MoveStory(engine, static_cast<uint32_t>(offset));
  return 0;
}

const std::string& ScriptText(const ScriptSlot& slot, int32_t index) {
  static const std::string kEmpty;
  // A static empty string lets callers hold the reference for any index.
  if (index < 0 || index == kNoText || static_cast<size_t>(index) >= slot.script.strings.size()) return kEmpty;
  return slot.script.strings[static_cast<size_t>(index)];
}

int LabelOffset(const ScriptSlot& slot, std::string_view name) {
  const CompiledScript& script = slot.script;
  // Bounded by both arrays; the first matching label wins.
  for (size_t i = 0; i < script.labelNames.size() && i < script.labelOffsets.size(); ++i) {
    if (SameText(script.labelNames[i], name)) return script.labelOffsets[i];
  }
  return -1;
}

}  // namespace tova
