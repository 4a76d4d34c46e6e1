// One record of the story script as the interpreter executes it, and the shape of the
// handlers that execute each operation code.
#pragma once
#include <cstdint>

#include "script/compiled_script.h"

namespace tova {

struct Engine;

struct Record {
  const uint8_t* code = nullptr;  // the slot's whole code
  uint32_t codeSize = 0;
  uint32_t start = 0;          // offset of the record
  uint32_t end = 0;            // offset of the next record
  int line = 0;
  uint8_t opcode = 0;
  const uint8_t* operands = nullptr;
  uint32_t size = 0;           // operand bytes
  uint32_t at = 0;             // read position within the operands

  // Operand readers; past the record's end they give 0.
  uint8_t Byte() { return at < size ? operands[at++] : (at++, 0); }
  uint16_t Word() {
    uint16_t value = at + 2 <= size ? ReadU16(operands + at) : 0;
    at += 2;
    return value;
  }
  int16_t SWord() { return static_cast<int16_t>(Word()); }
  // Offset of the read position in the code.
  uint32_t Position() const { return start + 4 + at; }
};

// How a step finishes after its handler ran.
enum class StepEnd : uint8_t {
  kContinue,  // 1 when S10 asks for a stop after every command, else 0
  kStop,      // 1: the frame's slice ends
  kZero,      // 0 whatever S10 holds
};

// A handler runs with the story already past its record; one that jumps moves the story
// (MoveStory, JumpToScript) and nothing puts it back.
using CommandHandler = StepEnd (*)(Engine&, Record&);

// The handler for an operation code (every code has one).
CommandHandler HandlerFor(uint8_t code);

}  // namespace tova
