// The command names a "@" or "*" line may start with, generated from commands.def. A line runs
// the first name, in table order, that its upper-cased text begins with; the trailing blank some
// names carry is part of the name. Block commands are looked for first, by name alone.
#pragma once
#include <cstdint>
#include <string_view>

namespace tova {

// kBg, kGra ...: one per COMMAND and ALIAS row, in match order.
enum class Command {
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) k##Id,
#define TOVA_ALIAS(Id, name, Owner, layout, Rule) k##Id,
#include "script/commands.def"
};

struct CommandName {
  std::string_view name;
  Command command;
  uint8_t code;             // the operation code written
  std::string_view layout;  // how the operands compile (see commands.def)
};

struct BlockCommandName {
  std::string_view name;
  uint8_t code;
};

// The first entry whose name the (upper-cased) text begins with; nullptr when none.
const CommandName* MatchCommand(std::string_view upperText);

// The block command whose name the (upper-cased) text begins with; nullptr when none.
const BlockCommandName* MatchBlockCommand(std::string_view upperText);

}  // namespace tova
