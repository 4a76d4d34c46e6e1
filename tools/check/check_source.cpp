// What the compiler accepts without a word but the author did not mean, read from the source
// lines: a command word that only begins with a command's name, arguments the command does not
// read or lacks, more characters than the line-up has places, and half-width characters in a
// message, which are never shown.
#include "platform/sjis.h"
#include "script/param_helpers.h"
#include "script/script_text.h"
#include "tools/check/findings.h"
#include "tools/check/game_data.h"
#include "tools/command_usage.h"
#include "tools/diagnostics.h"

namespace tova::tool::check {

namespace {

constexpr int kLineupPlaces = 5;

// The command name without its trailing blank.
std::string_view BareName(std::string_view name) { return name.ends_with(' ') ? name.substr(0, name.size() - 1) : name; }

void CheckArguments(const SourceCommand& command, const std::string& where, int line, Findings& out) {
  const CommandUsage& usage = UsageOf(command.entry->command);
  const std::string name(BareName(command.entry->name));
  if (command.entry->command == Command::kSpr) {
    if (FieldCount(command.param) > kLineupPlaces) {
      out.push_back({where, line,
                     "@SPR: " + std::to_string(FieldCount(command.param)) + " fields, but the line-up has " +
                         std::to_string(kLineupPlaces) + " places; the fields after the fifth are dropped (" +
                         usage.expects + ")"});
    }
    return;
  }
  int given = 0;
  if (usage.form == ArgumentForm::kWhole) given = command.param.empty() ? 0 : 1;
  else if (usage.form == ArgumentForm::kFields) given = FieldCount(command.param);
  else return;
  if (usage.form == ArgumentForm::kWhole && given >= usage.minArgs) return;
  if (given < usage.minArgs) {
    out.push_back({where, line, "@" + name + " is missing " + (usage.minArgs - given == 1 ? "an argument" : "arguments") +
                                    " (" + usage.expects + ")"});
  } else if (given > usage.maxArgs) {
    std::string extra;
    for (int i = usage.maxArgs; i < given; ++i) extra += (i > usage.maxArgs ? "," : "") + FieldText(command.param, i);
    out.push_back({where, line,
                   "@" + name + " reads " + std::to_string(usage.maxArgs) + " argument" + (usage.maxArgs == 1 ? "" : "s") +
                       "; \"" + platform::SjisToUtf8(extra) + "\" is not read (" + usage.expects + ")"});
  }
}

void CheckCommand(const SourceCommand& command, const std::string& where, int line, Findings& out) {
  if (command.entry == nullptr) return;
  const std::string_view name = BareName(command.entry->name);
  // "@ENDIF" runs END and "@SPRMOVE 1" runs SPR: the word goes on past the name it matched.
  if (!command.entry->name.ends_with(' ') && command.word.size() > name.size()) {
    out.push_back({where, line,
                   "@" + command.word + " is not a command: it runs " + std::string(name) + " (the first letters) with \"" +
                       platform::SjisToUtf8(command.word.substr(name.size())) + "\" as its argument (" +
                       UsageOf(command.entry->command).expects + ")"});
    return;
  }
  CheckArguments(command, where, line, out);
  SourceCommand chained;
  if (!command.chained.empty() && ReadSourceCommand(command.chained, chained)) CheckCommand(chained, where, line, out);
}

// A message line: what the compiler makes a message (no command, label, case, speaker or mark).
bool IsMessageLine(const std::string& text) {
  if (text.empty()) return false;
  if (text.rfind("\x81\x9C", 0) == 0) return false;  // "●", a case
  return std::string_view("!#*@/;:<=>\\{}").find(text[0]) == std::string_view::npos;
}

// Half-width characters outside "[...]" tags and the names "$0".."$3"; a final "\" (the line goes
// on) is not one.
std::string HalfWidthIn(const std::string& text) {
  std::string found;
  const size_t end = text.ends_with("\\") ? text.size() - 1 : text.size();
  for (size_t i = 0; i < end;) {
    const size_t length = sjis::CharLength(text, i);
    const char c = text[i];
    if (length == 1 && c == '[') {
      const size_t close = sjis::FindText(text, "]", i + 1);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    if (c == '$' && i + 1 < end && text[i + 1] >= '0' && text[i + 1] <= '3') {  // a player's name
      i += 2;
      continue;
    }
    if (length == 1 && found.find(c) == std::string::npos) found += c;
    i += length;
  }
  return found;
}

void CheckMessage(const std::string& text, const std::string& where, int line, Findings& out) {
  if (!IsMessageLine(text)) return;
  const std::string half = HalfWidthIn(text);
  if (half.empty()) return;
  out.push_back({where, line,
                 "half-width characters \"" + platform::SjisToUtf8(half) +
                     "\" in a message are not shown; write them full-width (Ａ, １, ！)"});
}

bool IsRuleScript(const GameScript& script) {
  return !script.sourceLines.empty() && script.sourceLines[0].rfind("#RULE", 0) == 0;
}

}  // namespace

void CheckSource(const GameData& game, Findings& out) {
  for (const auto& [name, script] : game.scripts) {
    // Data scripts ("_DEF", "_sys_mes" ...) hold no story lines.
    if (script.sourceLines.empty() || IsRuleScript(script) || (name.rfind('_', 0) == 0 && name != "_START")) continue;
    bool staffRoll = false;  // the staff roll draws its lines, half-width characters too
    for (size_t i = 0; i < script.sourceLines.size(); ++i) {
      const int line = static_cast<int>(i) + 1;
      SourceCommand command;
      if (ReadSourceCommand(script.sourceLines[i], command)) {
        CheckCommand(command, script.display, line, out);
        if (command.entry != nullptr && command.entry->command == Command::kRollMode) {
          staffRoll = FieldNumber(command.param, 0) != 0;
        }
      } else if (!staffRoll) {
        CheckMessage(StoryLineText(script.sourceLines[i]), script.display, line, out);
      }
    }
  }
}

}  // namespace tova::tool::check
