// Operation codes of compiled records.
#pragma once
#include <cstdint>
#include <string_view>

namespace tova {

// kOpText, kOpBg ...: one per row of commands.def (aliases share their owner's code).
enum Opcode : uint8_t {
#define TOVA_RECORD(Id, code, shown, layout, handler) kOp##Id = code,
#define TOVA_BLOCK(Id, name, code, layout, handler) kOp##Id = code,
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) kOp##Id = code,
#include "script/commands.def"
};

// Block types carried by "{" and "}" records.
constexpr uint8_t kBlockPlain = 0;  // choice, switch or plain block
constexpr uint8_t kBlockIf = 1;
constexpr uint8_t kBlockLoop = 2;

// The name of an operation code as the disassembler shows it ("?" for codes nothing writes).
const char* OpcodeName(uint8_t code);

// The operand layout of an operation code (see commands.def); "" for codes nothing writes.
std::string_view OpcodeLayout(uint8_t code);

}  // namespace tova
