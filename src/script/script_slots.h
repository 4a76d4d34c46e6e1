// Loading compiled scripts into the four script slots, and finding places in them. Slot 0 holds
// the story script the interpreter runs; slot 1 holds the data scripts other subsystems read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/script_state.h"

namespace tova {

constexpr int kStorySlot = 0;
constexpr int kDataSlot = 1;

// Loads the compiled script of that name (upper-cased) into a slot, from the script archives or
// whatever engine.script.calls.fetchScript supplies. Position 0; slot 0 also takes the script's
// read-mark base. On failure reports "スクリプト<name>がない" and leaves the slot as it was.
bool LoadScript(Engine& engine, const std::string& name, int slot);

// The compiled script of that name (upper-cased), read but not loaded into any slot; nothing is
// reported when there is none. InstallScript then puts it into a slot at position 0 (slot 0 takes
// its read-mark base). Together they let a jump look at its target before it leaves its script.
std::optional<ScriptSlot> FetchScript(Engine& engine, const std::string& name);
void InstallScript(Engine& engine, int slot, ScriptSlot&& fetched);

// Loads a compiled file from bytes. False (slot unchanged) when the bytes are not a loadable
// compiled script.
bool LoadScriptBytes(Engine& engine, int slot, const std::string& name, const uint8_t* data, size_t size,
                     int32_t readFlagBase);

// Moves the story: slot 0 goes on at a code offset. The one way anything (a command that jumps, a
// choice, a click map, a loaded game, a dropped file) changes where the story goes on: a step
// moves its position past its record before the record runs, so a move made while the record
// runs stands.
void MoveStory(Engine& engine, uint32_t offset);

// Sets slot 0's position to the first record whose line is at least `line`; when no record
// reaches that line, to the last record.
void SeekLine(Engine& engine, int line);

// Moves slot 0 to a label. 0 on success; 1 (reported as "ラベル:<name>") when there is no such
// label, leaving the position.
int GotoLabel(Engine& engine, const std::string& name);

// Text i of a slot's string table; empty for kNoText, a negative index or one out of range.
const std::string& ScriptText(const ScriptSlot& slot, int32_t index);

// The code offset of a label (case ignored), or -1.
int LabelOffset(const ScriptSlot& slot, std::string_view name);

}  // namespace tova
