// What each script command expects, for the author: one row per command name of the command
// table (script/commands.def), in the same order. The tools add these sentences to the compiler's
// and the checks' messages.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "script/command_table.h"

namespace tova::tool {

// How a command's arguments are counted.
enum class ArgumentForm {
  kFields,  // fields separated by "," or ":", between min and max of them
  kWhole,   // the whole text is one argument (a name, a target, a title): min 0 or 1
  kOwn,     // a syntax of its own (IF, LOOP, SPR ...): not counted here
};

struct CommandUsage {
  Command command;
  ArgumentForm form;
  int minArgs;
  int maxArgs;
  const char* expects;  // "MUSIC expects a piece number: @MUSIC 3"
};

// Every row, in command table order (checked when the table is built).
std::span<const CommandUsage> CommandUsages();
const CommandUsage& UsageOf(Command command);

// The block commands (SELECT, SWITCH, CLICKMAP, CJMP) by their name.
const char* BlockUsage(std::string_view name);

}  // namespace tova::tool
