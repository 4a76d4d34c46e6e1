/*
 * Returns the compiler's and the engine's messages unchanged, followed by an English sentence in
 * parentheses that is chosen by the message's leading words; a message with no known opening comes
 * back as it is. Source lines are read as commands in two steps: StoryLineText strips the indent
 * and comments, then ReadSourceCommand upper-cases the text after its leading "@" or "*" and
 * matches it against the block commands first and the ordinary commands second. The syntax,
 * parameter and block sentences reuse that reading, to name what a command expects or to find an
 * END inside a block that is never closed.
 */
#include "tools/diagnostics.h"

#include "platform/sjis.h"
#include "script/param_helpers.h"
#include "script/script_text.h"
#include "tools/command_usage.h"

namespace tova::tool {

namespace {

using sjis::StartsWith;

// rfind from position 0 can only match at index 0, so this is a prefix test that never scans the
// rest of the text.
bool StartsWithText(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// A story line without its indent: leading blanks, then leading tabs (as the compiler reads it).
std::string_view WithoutIndent(std::string_view line) {
  // Blanks are dropped first and then tabs, so " \tX" loses both, but "\t X" keeps its blank
  // because the blank loop stops at the tab.
  size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  while (start < line.size() && line[start] == '\t') ++start;
  return line.substr(start);
}

// Digits are not word bytes, so a command word ends at its first digit: "@WAIT10" gives the word
// "WAIT".
bool IsWordByte(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The sentence for a "パラメータ不正" (bad parameters) on a line: what its command expects.
std::string ParameterSentence(const std::string& sjisLine) {
  SourceCommand command;
  // A line that is no command, or that matches only a block command (entry is null then), gets the
  // fallback sentence.
  if (ReadSourceCommand(sjisLine, command) && command.entry != nullptr) return UsageOf(command.entry->command).expects;
  return "the parameters cannot be read";
}

// The first END or RETURN at or after line `from` (0-based), or -1.
int EndLineAfter(const std::vector<std::string>& lines, int from) {
  // A negative start counts as 0, so an error on line -1 is searched for from the first line.
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i) {
    SourceCommand command;
    if (ReadSourceCommand(lines[i], command) && command.entry != nullptr &&
        (command.entry->command == Command::kEnd || command.entry->command == Command::kReturn)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string BlockSentence(const CompileError& error, const std::vector<std::string>& lines) {
  // An error line outside the source gives empty text, which never starts with "}" and so leads to
  // the "never closed" sentence.
  const std::string line = error.line >= 0 && static_cast<size_t>(error.line) < lines.size()
                               ? std::string(WithoutIndent(lines[static_cast<size_t>(error.line)]))
                               : std::string();
  if (StartsWithText(line, "}")) return "this } closes no block: every } needs a { before it";
  std::string sentence = "the block opened here is never closed: a } is missing";
  const int end = EndLineAfter(lines, error.line + 1);
  if (end >= 0) {
    sentence += "; the @END at line " + std::to_string(end + 1) +
                " inside it ends the script, it does not close the block (write } instead)";
  }
  return sentence;
}

}  // namespace

std::string StoryLineText(const std::string& sjisLine) {
  std::string text(WithoutIndent(sjisLine));
  // After the indent, a line that starts with "//" or ";" is a whole comment, and the empty result
  // makes ReadSourceCommand return false.
  if (StartsWithText(text, "//") || StartsWithText(text, ";")) return "";
  return std::string(sjis::CutComments(text));
}

bool ReadSourceCommand(const std::string& sjisLine, SourceCommand& out) {
  const std::string text = StoryLineText(sjisLine);
  if (text.empty() || (text[0] != '@' && text[0] != '*')) return false;
  // Tabs are removed everywhere, but blanks stay until the name is matched, since a command name
  // may end in a blank; they are stripped only from param.
  const std::string upper = sjis::UpperCase(sjis::RemoveBytes(std::string_view(text).substr(1), "\t"));
  // The reset clears fields left over from an earlier read; word is then set even when no command
  // matches.
  out = SourceCommand{};
  size_t wordEnd = 0;
  while (wordEnd < upper.size() && IsWordByte(upper[wordEnd])) ++wordEnd;
  out.word = upper.substr(0, wordEnd);
  // Block commands are tried first; on a match, entry stays null and param is the rest of the text
  // with its blanks removed.
  if ((out.block = MatchBlockCommand(upper)) != nullptr) {
    out.param = sjis::RemoveBytes(std::string_view(upper).substr(out.block->name.size()), " ");
    return true;
  }
  out.entry = MatchCommand(upper);
  // An unknown name still returns true with entry null and word set, which lets the syntax
  // explanation quote the word.
  if (out.entry == nullptr) return true;
  std::string rest = upper.substr(out.entry->name.size());
  if (out.entry->command == Command::kIf) {
    // Everything from the first "@" of an IF's rest is its chained statement, cut off before the
    // blanks are removed, so "@IF V1=1 @JUMP X" gives the param "V1=1" and the chained text "@JUMP
    // X" with its blanks kept.
    const size_t at = sjis::FindText(rest, "@");
    if (at != std::string::npos) {
      out.chained = rest.substr(at);
      rest.erase(at);
    }
  }
  out.param = sjis::RemoveBytes(rest, " ");
  return true;
}

std::string ExplainCompileError(const CompileError& error, const std::vector<std::string>& sjisLines) {
  const std::string& m = error.message;
  const std::string line = error.line >= 0 && static_cast<size_t>(error.line) < sjisLines.size()
                               ? sjisLines[static_cast<size_t>(error.line)]
                               : std::string();
  std::string sentence;
  if (StartsWithText(m, "Syntax: ")) {
    SourceCommand command;
    // The result is ignored: for a line that is no command, word stays empty and the whole line
    // text, converted to UTF-8, is quoted instead.
    ReadSourceCommand(line, command);
    const std::string word = command.word.empty() ? platform::SjisToUtf8(StoryLineText(line)) : command.word;
    const CommandName* spaced = command.word.empty() ? nullptr : MatchCommand(command.word + " ");
    // The word plus a blank naming a command exactly means the command exists but was written
    // without the blank before its arguments.
    if (spaced != nullptr && spaced->name == command.word + " ") {
      sentence = word + " takes its arguments after a blank: " + UsageOf(spaced->command).expects;
    } else {
      sentence = word + " is not a command of the script language (see docs/script.md for the commands)";
    }
  } else if (StartsWithText(m, "パラメータ不正")) {
    sentence = ParameterSentence(line);
  } else if (StartsWithText(m, "ブロック { } がおかしい。")) {
    sentence = BlockSentence(error, sjisLines);
  } else if (StartsWithText(m, "ブロックネストが10段を超えた。")) {
    sentence = "blocks nest at most nine deep";
  } else if (StartsWithText(m, "重複定義")) {
    sentence = "this label is defined twice in the script; give it another name";
  } else if (StartsWithText(m, "ラベル数が256超")) {
    sentence = "a script holds at most 255 labels; split it into more scripts";
  } else if (StartsWithText(m, "コマンドが長すぎる")) {
    sentence = "the line is too long for one command (at most 255 bytes compiled); it is left out";
  } else if (StartsWithText(m, "コードが60000バイトを超えた")) {
    sentence = "the script is longer than 60000 bytes compiled; split it into more scripts";
  } else if (StartsWithText(m, "文字列が65535を超えた")) {
    sentence = "the script holds more than 65535 texts; split it into more scripts";
  } else if (StartsWithText(m, "変数範囲外")) {
    sentence = "a variable number out of its range (V0..V9999, for example)";
  } else if (StartsWithText(m, "数値が32ビットを超えた")) {
    sentence = "a number beyond 32 bits (at most 2147483647)";
  } else if (StartsWithText(m, "式がおかしい")) {
    sentence = "an expression that cannot be read: a variable, a number or an operator is missing";
  } else if (StartsWithText(m, "Shift-JIS にない文字")) {
    sentence = "a character the game's text encoding (Shift-JIS) does not have; it becomes ?";
  } else {
    return m;
  }
  return m + " (" + sentence + ")";
}

std::string ExplainRunTimeError(const std::string& m) {
  std::string sentence;
  if (StartsWithText(m, "ラベル:")) {
    // The label's name is whatever follows the prefix; the prefix's length is counted in the bytes
    // of its UTF-8 form.
    sentence = "the label " + m.substr(std::string("ラベル:").size()) + " is not in the script jumped to; the jump did not happen";
  } else if (StartsWithText(m, "スクリプト(") || StartsWithText(m, "スクリプト")) {
    sentence = "no compiled script of that name is in the script archive";
  } else if (StartsWithText(m, "ネストエラーでリターンできない")) {
    sentence = "END or RETURN with no CALL to return to: the story stops here";
  } else if (StartsWithText(m, "ブロックネストエラー")) {
    sentence = "a } with no block open: the story stops here";
  } else if (StartsWithText(m, "コールが10段を超えた")) {
    sentence = "CALLs nest at most ten deep";
  } else if (StartsWithText(m, "変数範囲外")) {
    sentence = "a variable number out of its range";
  } else if (StartsWithText(m, "式がおかしい")) {
    sentence = "an expression that cannot be read";
  } else {
    return m;
  }
  return m + " (" + sentence + ")";
}

}  // namespace tova::tool
