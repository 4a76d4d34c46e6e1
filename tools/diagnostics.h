// What the author is told: the compiler's and the engine's messages (their own words, kept as they
// are) with an English sentence beside them saying what was expected, and the reading of a source
// line that the source checks share.
#pragma once
#include <string>
#include <vector>

#include "script/command_table.h"
#include "script/compiler.h"

namespace tova::tool {

// The compile error's message followed by " (English sentence)". sjisLines are the script's
// source lines, which the sentence may quote or look into (an unclosed block and the END inside it).
std::string ExplainCompileError(const CompileError& error, const std::vector<std::string>& sjisLines);

// A run-time report's text (UTF-8, as the engine's log writes it) with the English sentence added.
std::string ExplainRunTimeError(const std::string& message);

// One "@" or "*" command of a source line, read as the compiler reads it.
struct SourceCommand {
  const CommandName* entry = nullptr;        // the command the line runs; null for a block command or none
  const BlockCommandName* block = nullptr;   // SELECT, SWITCH, CLICKMAP, CJMP
  std::string word;                          // the command word as written (upper-cased, up to a blank, "," or digit)
  std::string param;                         // the text after the name: no blanks, upper-cased
  std::string chained;                       // an IF's statement after its "@" (with the "@"), else ""
};

// The command of a story line (Shift-JIS), or nothing when the line is not a command.
bool ReadSourceCommand(const std::string& sjisLine, SourceCommand& out);

// The text of a story line without its indent and comments; empty for comment lines.
std::string StoryLineText(const std::string& sjisLine);

}  // namespace tova::tool
