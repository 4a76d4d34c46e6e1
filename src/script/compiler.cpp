/*
 * Compiles story and rule source lines into the record code, string table and label table of a
 * CompiledScript. Compile resets all per-run state, pre-scans brace and case lines with
 * ScanBlocks, then hands each line either to CompileRuleLine, once a #RULE header has been seen,
 * or to CompileStoryLine, which opens a record for the line and dispatches on its first character.
 * Forward targets such as case bodies and block exits are written as zero words and listed in
 * pending_ under the line they wait for; ServePendingSlots patches them when that line starts.
 * Overlong or refused lines collapse to a single no-operation record.
 */
#include "script/compiler.h"

#include <algorithm>

#include "platform/sjis.h"
#include "script/expression_compiler.h"
#include "script/opcodes.h"
#include "script/param_helpers.h"
#include "script/script_text.h"

namespace tova {

using namespace sjis;

namespace {

// Shift-JIS characters the line syntax uses.
constexpr std::string_view kCircle = "\x81\x9C";        // "●", a case line like "<"
constexpr std::string_view kOpenBracket = "\x81\x79";   // "【"
constexpr std::string_view kCloseBracket = "\x81\x7A";  // "】"
constexpr std::string_view kYen = "\x81\x8F";           // "￥", continuation mark
constexpr std::string_view kWideDollar = "\x81\x90";    // "＄"
// CompileSpeaker compares the first byte and subtracts the second to get the digit.
constexpr uint8_t kWideDigitZero[] = {0x82, 0x4F};      // "０"

// The condition V0 = V0, written for case lines without one and for an empty LOOP.
constexpr uint8_t kAlwaysTrue[] = {0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF};

// Headers are compared as whole lines with exact case, so a header with trailing text does not
// switch to rule mode.
constexpr std::string_view kRuleHeaders[] = {
    "#RULE_SPR2", "#RULE_BG2", "#RULE_SPR", "#RULE_BG", "#RULE_MAP_OLD", "#RULE_ETC", "#RULE_VIEWER", "#RULE_DIC",
};

bool IsRuleHeader(std::string_view line) {
  return std::find(std::begin(kRuleHeaders), std::end(kRuleHeaders), line) != std::end(kRuleHeaders);
}

// Start of the last character of a non-empty text.
size_t LastCharStart(std::string_view text) {
  size_t last = 0;
  // Steps by CharLength, so the second byte of a two-byte Shift-JIS character is never taken as a
  // start; an empty text gives 0.
  for (size_t i = 0; i < text.size(); i += CharLength(text, i)) last = i;
  return last;
}

// A story line without its indent: leading blanks, then leading tabs (a blank after a leading
// tab stays). The compile and the case scan of block commands both read lines this way.
std::string_view WithoutIndent(std::string_view line) {
  // Blanks are skipped before tabs, e.g. " \t x" becomes " x".
  size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  while (start < line.size() && line[start] == '\t') ++start;
  return line.substr(start);
}

// A command line running WEB: its address keeps the "//" of "http://" and "https://".
bool IsWebLine(std::string_view line) {
  if (line.empty() || (line[0] != '@' && line[0] != '*')) return false;
  return StartsWith(UpperCase(RemoveBytes(line.substr(1, 32), "\t")), "WEB ");
}

// Where a "//" comment starts; in a WEB line a "//" right after "http:" or "https:" is part of
// the address.
size_t FindSlashComment(std::string_view text, bool webLine) {
  for (size_t from = 0; from <= text.size();) {
    const size_t found = FindText(text.substr(from), "//");
    if (found == std::string_view::npos) return found;
    const size_t at = from + found;
    const std::string before = UpperCase(text.substr(at < 6 ? 0 : at - 6, at < 6 ? at : 6));
    const bool address = webLine && (before.ends_with("HTTP:") || before.ends_with("HTTPS:"));
    if (!address) return at;
    from = at + 2;
  }
  return std::string_view::npos;
}

// The text without its ";;" and "//" comments, wherever they start.
std::string_view CutLineComments(std::string_view text, bool webLine) {
  // ";;" is cut first, so any "//" after it is already gone.
  size_t cut = FindText(text, ";;");
  if (cut != std::string_view::npos) text = text.substr(0, cut);
  cut = FindSlashComment(text, webLine);
  if (cut != std::string_view::npos) text = text.substr(0, cut);
  return text;
}

size_t CharCount(std::string_view text) {
  size_t count = 0;
  // Counts characters, not bytes, using the same stepping as LastCharStart.
  for (size_t i = 0; i < text.size(); i += CharLength(text, i)) ++count;
  return count;
}

}  // namespace

std::vector<std::string> SplitSourceLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // CR, LF and CRLF each end one line; a CRLF pair is consumed as one break.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the final break becomes a last line; a trailing break adds no empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

ScriptCompiler::ScriptCompiler(CompilerSettings settings) : settings_(settings) {}

ScriptCompiler::BlockScan ScriptCompiler::ScanBlocks(const std::vector<std::string>& lines) {
  const int n = static_cast<int>(lines.size());
  BlockScan scan;
  // ' ' marks empty or "//" lines, '<' a case line (also "●"), '{' and '}' braces, 'x' anything
  // else.
  scan.kind.assign(lines.size(), ' ');
  // n, one past the last line, stands for a brace that is never closed.
  scan.closeLine.assign(lines.size(), n);
  scan.casesIn.resize(lines.size());
  std::vector<int> open;  // the "{" lines not closed yet, innermost last
  for (int i = 0; i < n; ++i) {
    std::string_view text = WithoutIndent(lines[static_cast<size_t>(i)]);
    if (text.empty() || StartsWith(text, "//")) continue;
    char& kind = scan.kind[static_cast<size_t>(i)];
    kind = text[0] == '<' || StartsWith(text, kCircle) ? '<' : text[0] == '{' || text[0] == '}' ? text[0] : 'x';
    if (kind == '{') {
      open.push_back(i);
    } else if (kind == '}' && !open.empty()) {
      scan.closeLine[static_cast<size_t>(open.back())] = i;
      open.pop_back();
    } else if (kind == '<' && !open.empty()) {
      // Case lines count only for the innermost open brace; outside braces they belong to no
      // block.
      scan.casesIn[static_cast<size_t>(open.back())].push_back(i);
    }
  }
  // One extra entry lets the last line look up lineIndex_ + 1. nextLine[i] is i itself when line i
  // has content, otherwise the next line with content, or n.
  scan.nextLine.assign(lines.size() + 1, n);
  for (int i = n - 1; i >= 0; --i) {
    scan.nextLine[static_cast<size_t>(i)] = scan.kind[static_cast<size_t>(i)] != ' ' ? i : scan.nextLine[static_cast<size_t>(i) + 1];
  }
  return scan;
}

bool ScriptCompiler::ParseDefine(std::string line, Define& out) {
  // Only the first blank becomes a tab, so "#NAME value" splits like "#NAME\tvalue" and the value
  // keeps any further blanks.
  size_t blank = line.find(' ');
  if (blank != std::string::npos) line[blank] = '\t';
  size_t tab = line.find('\t');
  if (tab == std::string::npos) return false;
  out.name = line.substr(0, tab);
  out.value = line.substr(tab + 1);
  return true;
}

void ScriptCompiler::LoadGlobalDefines(const std::vector<std::string>& defLines) {
  globalDefines_.clear();
  // Starts at 1, so the first line of _DEF is never read as a define.
  for (size_t i = 1; i < defLines.size(); ++i) {
    Define define;
    if (!defLines[i].empty() && defLines[i][0] == '#' && ParseDefine(defLines[i], define)) {
      globalDefines_.push_back(std::move(define));
    }
  }
  definesLoaded_ = true;
}

bool ScriptCompiler::CompileScript(const std::string& name, const SourceLookup& lookup, CompiledScript& out,
                                   std::vector<CompileError>& errors) {
  if (!definesLoaded_) {
    // A missing _DEF or script returns false without adding any error.
    std::optional<std::vector<std::string>> def = lookup("_DEF");
    if (!def) return false;
    LoadGlobalDefines(*def);
  }
  std::optional<std::vector<std::string>> lines = lookup(UpperCase(name));
  if (!lines) return false;
  return Compile(*lines, out, errors);
}

bool ScriptCompiler::Compile(const std::vector<std::string>& sourceLines, CompiledScript& out,
                             std::vector<CompileError>& errors) {
  std::vector<std::string> lines = sourceLines;
  // String-table texts are written zero-terminated, so an embedded NUL would end a text early; it
  // becomes a blank instead.
  for (std::string& line : lines) std::replace(line.begin(), line.end(), '\0', ' ');
  // Story sources get an "@end" line appended; rule sources do not. sourceLines below still counts
  // only the given lines.
  if (lines.empty() || !StartsWith(lines[0], "#RULE")) lines.emplace_back("@end");

  lines_ = &lines;
  errors_ = &errors;
  code_.clear();
  code_.reserve(kMaxCodeBytes);
  strings_.Clear();
  labelNames_.clear();
  labelOffsets_.clear();
  localDefines_.clear();
  scan_ = ScanBlocks(lines);
  // One slot list per line plus one for n, the closeLine of a brace never closed.
  pending_.assign(lines.size() + 1, {});
  lineSlots_.clear();
  lineStart_ = 0;
  lineRefused_ = false;
  recordStart_ = lastRecordStart_ = 0;
  depth_ = 0;
  afterMessage_ = pausePending_ = pauseJustEmitted_ = false;
  ruleMode_ = false;
  ruleSection_.clear();
  overflowReported_ = stringsFullReported_ = false;

  for (lineIndex_ = 0; lineIndex_ < static_cast<int>(lines.size()); ++lineIndex_) {
    const std::string& line = lines[static_cast<size_t>(lineIndex_)];
    if (IsRuleHeader(line)) {
      ruleMode_ = true;
      ruleSection_ = line;
      // The header line is stored as a string itself, except for #RULE_SPR and #RULE_BG.
      if (line != "#RULE_SPR" && line != "#RULE_BG") CompileRuleLine(line);
    } else if (ruleMode_) {
      CompileRuleLine(line);
    } else {
      CompileStoryLine(line);
    }
  }
  // A block never closed is reported at the line that opened it, where the author can act on it.
  for (int depth = depth_ - 1; depth >= 0; --depth) {
    lineIndex_ = openLine_[depth];
    Report("ブロック { } がおかしい。", lines[static_cast<size_t>(lineIndex_)]);
  }
  lineIndex_ = static_cast<int>(lines.size()) - 1;
  // Exit slots of a block that never closed point at the last record (the closing END).
  for (const std::vector<size_t>& slots : pending_) {
    // lastRecordStart_ is the last record written, the one for the appended "@end".
    for (size_t slot : slots) PatchWord(slot, lastRecordStart_);
  }
  pending_.clear();
  scan_ = BlockScan{};
  // A zero byte follows the last record.
  Byte(0);
  if (code_.size() > kMaxCodeBytes && !overflowReported_) {
    overflowReported_ = true;
    Report("コードが60000バイトを超えた");
  }

  out.code = code_;
  out.strings = strings_.Take();
  out.labelNames = labelNames_;
  out.labelOffsets = labelOffsets_;
  out.sourceLines = static_cast<int>(sourceLines.size());
  lines_ = nullptr;
  errors_ = nullptr;
  // Only code overflow fails the compile; other errors are returned in errors while the result is
  // still true.
  return !overflowReported_;
}

void ScriptCompiler::Report(std::string message, std::string_view sjisDetail) {
  // Only the detail is converted from Shift-JIS; the message text is used as written.
  if (!sjisDetail.empty()) message += platform::SjisToUtf8(std::string(sjisDetail));
  errors_->push_back(CompileError{lineIndex_, std::move(message)});
}

// --- Records -------------------------------------------------------------------------------

void ScriptCompiler::OpenRecord() {
  recordStart_ = code_.size();
  // Record header: the 0-based line index, then a length byte filled in by CloseRecord.
  Word(lineIndex_);
  Byte(0);  // body length, set by CloseRecord
}

void ScriptCompiler::CloseRecord(bool clearPauseFlag) {
  // Subtracts the three header bytes, e.g. a record holding only kOpBlank has a body of 1.
  size_t body = code_.size() - recordStart_ - 3;
  if (body > 255 || lineRefused_) {
    // An oversized record would break the framing. The whole line becomes one no-operation, so
    // that an IF whose condition is too long never leaves its statement to run unconditionally;
    // the case slots the line reserved are forgotten.
    if (!lineRefused_) Report("コマンドが長すぎる");
    lineRefused_ = true;
    // Rewinds to lineStart_, dropping every record this line wrote, including the earlier records
    // of an IF chain; a pause record written before the line stays.
    recordStart_ = lineStart_;
    code_.resize(recordStart_ + 3);
    Byte(kOpNop);
    body = 1;
    // The reserved words are gone with the rewound bytes, so their pending entries must be dropped
    // before they are patched.
    for (const PendingSlot& entry : lineSlots_) std::erase(pending_[static_cast<size_t>(entry.line)], entry.slot);
    lineSlots_.clear();
  }
  code_[recordStart_ + 2] = static_cast<uint8_t>(body);
  lastRecordStart_ = recordStart_;
  // A story record clears the flag, so only a SELECT compiled directly after the pause record sees
  // it set.
  if (clearPauseFlag) pauseJustEmitted_ = false;
  if (code_.size() > kMaxCodeBytes && !overflowReported_) {
    overflowReported_ = true;
    Report("コードが60000バイトを超えた");
  }
}

void ScriptCompiler::Expression(std::string_view text) {
  // An expression the engine cannot run as written (brackets) refuses its whole line: it becomes
  // one no-operation instead of running with another meaning.
  if (!CompileExpression(text, code_, [this](const std::string& message) { Report(message); })) lineRefused_ = true;
}

uint16_t ScriptCompiler::CheckedIndex(uint16_t index) {
  // The string table gives kNoText once it is full; this is reported only once per compile.
  if (index == kNoText && strings_.full() && !stringsFullReported_) {
    stringsFullReported_ = true;
    Report("文字列が65535を超えた");
  }
  return index;
}

uint16_t ScriptCompiler::AddString(std::string_view text) { return CheckedIndex(strings_.AddString(text)); }
uint16_t ScriptCompiler::FindOrAppend(std::string_view text) { return CheckedIndex(strings_.FindOrAppend(text)); }
uint16_t ScriptCompiler::AppendString(std::string_view text) { return CheckedIndex(strings_.Append(text)); }

// --- Defines and case slots ----------------------------------------------------------------

void ScriptCompiler::ApplyDefines(std::string& line) const {
  for (const std::vector<Define>* table : {&globalDefines_, &localDefines_}) {
    for (const Define& define : *table) {
      // Each define replaces only its first occurrence; global defines run before local ones, so a
      // local define sees the globals' output.
      size_t at = FindText(line, define.name);
      if (at != std::string::npos) line.replace(at, define.name.size(), define.value);
    }
  }
}

void ScriptCompiler::ServePendingSlots() {
  // Targets waiting for this line get the start of its record, which lies after any pause record
  // the previous message left.
  std::vector<size_t>& slots = pending_[static_cast<size_t>(lineIndex_)];
  for (size_t slot : slots) PatchWord(slot, code_.size());
  slots.clear();
}

void ScriptCompiler::AddPendingSlot(int line) {
  // Records the position of the zero word about to be written, both for patching and for dropping
  // if the line is refused.
  pending_[static_cast<size_t>(line)].push_back(code_.size());
  lineSlots_.push_back(PendingSlot{line, code_.size()});
  Word(0);
}

// --- Lines ---------------------------------------------------------------------------------

void ScriptCompiler::CompileRuleLine(const std::string& line) {
  // In #RULE_DIC an empty line keeps its place as an empty string; in other sections empty lines
  // are dropped.
  if (ruleSection_ == "#RULE_DIC" && line.empty()) {
    AppendString("");
    return;
  }
  if (line.empty() || line[0] == ';') return;
  // Rule text is upper-cased, stripped of tabs and cut at comments before it is stored.
  std::string text(CutComments(RemoveBytes(UpperCase(line), "\t")));
  if (!text.empty()) AppendString(text);
}

void ScriptCompiler::CompileStoryLine(std::string line) {
  lineRefused_ = false;
  lineSlots_.clear();
  ApplyDefines(line);
  // The pause a finished message deferred becomes its own record at the start of the next line: a
  // page wait in mode 0, otherwise a no-operation.
  if (pausePending_) {
    OpenRecord();
    Byte(settings_.messagePauseMode == 0 ? kOpPageWait : kOpNop);
    CloseRecord(false);
    pausePending_ = false;
    pauseJustEmitted_ = true;
  }
  ServePendingSlots();

  // The indent is removed by byte count, so the same rule as WithoutIndent applies.
  line.erase(0, line.size() - WithoutIndent(line).size());
  if (StartsWith(line, "//")) line.clear();

  lineStart_ = code_.size();
  OpenRecord();
  if (line.empty()) {
    // In mode 2, an empty line right after a message becomes a page wait.
    Byte(settings_.messagePauseMode == 2 && afterMessage_ ? kOpPageWait : kOpBlank);
    CloseRecord(false);
    afterMessage_ = false;
    return;
  }
  afterMessage_ = false;

  const bool webLine = IsWebLine(line);
  for (std::string_view mark : {";;", "//"}) {
    size_t cut = mark == "//" ? FindSlashComment(line, webLine) : FindText(line, mark);
    // A mark at position 0 is kept, so a line starting with ";;" still reaches the ';' case and is
    // stored as kept text.
    if (cut != std::string::npos && cut > 0) line.erase(cut);
  }
  // "●" is rewritten to "<" so both forms take the case path.
  if (StartsWith(line, kCircle)) line.replace(0, kCircle.size(), "<");
  if (line.empty()) {
    Byte(kOpBlank);
    CloseRecord(false);
    return;
  }
  // Mode 1 keeps only the text between the brackets as the speaker, e.g. "【A】hi" becomes ">A" and
  // "hi" is dropped; any other nonzero mode prefixes ">" and keeps the brackets.
  if (settings_.speakerBracketMode != 0 && StartsWith(line, kOpenBracket)) {
    if (settings_.speakerBracketMode == 1) {
      size_t close = FindText(line, kCloseBracket, kOpenBracket.size());
      size_t end = close == std::string::npos ? line.size() : close;
      line = ">" + line.substr(kOpenBracket.size(), end - kOpenBracket.size());
    } else {
      line = ">" + line;
    }
  }

  switch (line[0]) {
    case '!':
      Byte(kOpAssign);
      Expression(std::string_view(line).substr(1));
      break;
    case '#': {
      // A "#" line is kept as text and also becomes a local define for the lines after it.
      Byte(kOpKept);
      Word(AddString(line));
      Define define;
      if (ParseDefine(line, define)) localDefines_.push_back(std::move(define));
      break;
    }
    case '*':
    case '@':
      CompileCommandLine(line);
      break;
    case '/':
    case ';':
      Byte(kOpKept);
      Word(AddString(line));
      break;
    case ':':
      CompileLabel(line);
      break;
    case '<':
      CompileCase(line);
      break;
    case '=':
      Byte(kOpLineWait);
      break;
    case '>':
      CompileSpeaker(line);
      break;
    case '\\':
      Byte(kOpPageWait);
      break;
    case '{':
      CompileBlockOpen(line);
      break;
    case '}':
      CompileBlockClose(line);
      break;
    default:
      CompileMessage(line);
      break;
  }
  CloseRecord(true);
}

void ScriptCompiler::CompileMessage(const std::string& line) {
  std::string text = line;
  bool continued = false;
  // A single-character line is never treated as a continuation.
  if (CharCount(text) > 1) {
    size_t last = LastCharStart(text);
    std::string_view tail = std::string_view(text).substr(last);
    if (tail == "\\" || tail == kYen) {
      text.erase(last);
      continued = true;
    }
  }
  // A message without a continuation mark defers a pause to the start of the next line (see
  // CompileStoryLine).
  if (!continued) pausePending_ = true;
  Byte(kOpText);
  // Identical message texts share one string-table entry.
  Word(FindOrAppend(text));
  afterMessage_ = true;
}

void ScriptCompiler::CompileLabel(const std::string& line) {
  std::string name = line.substr(1);
  for (size_t i = 0; i < labelNames_.size(); ++i) {
    // A duplicate is reported, and its record reuses the first label's index while the offset
    // stays unchanged.
    if (SameText(labelNames_[i], name)) {
      Report("重複定義", name);
      Byte(kOpLabel);
      Byte(static_cast<int32_t>(i));
      return;
    }
  }
  Byte(kOpLabel);
  if (labelNames_.size() >= kMaxLabels) {
    Report("ラベル数が256超", name);
    // 0xFF takes the place of an index once 256 labels exist.
    Byte(0xFF);
    return;
  }
  Byte(static_cast<int32_t>(labelNames_.size()));
  labelNames_.push_back(name);
  // code_.size() here is just past this two-byte body, which is where the next record will start.
  labelOffsets_.push_back(static_cast<uint16_t>(code_.size()));
}

void ScriptCompiler::CompileCase(const std::string& line) {
  std::string_view rest = std::string_view(line).substr(1);
  std::string_view text = rest;
  std::string_view condition;
  bool hasCondition = StartsWith(rest, "(");
  if (hasCondition) {
    size_t close = FindText(rest, ")");
    // Without ")", the whole rest is the condition and the case has no text.
    if (close == std::string_view::npos) {
      condition = rest.substr(1);
      text = {};
    } else {
      condition = rest.substr(1, close - 1);
      text = rest.substr(close + 1);
    }
  }
  Byte(kOpCase);
  // A case without text stores kNoText.
  Word(text.empty() ? kNoText : FindOrAppend(text));
  if (hasCondition) {
    Expression(condition);
  } else {
    code_.insert(code_.end(), std::begin(kAlwaysTrue), std::end(kAlwaysTrue));
  }
}

void ScriptCompiler::CompileSpeaker(const std::string& line) {
  std::string_view rest = std::string_view(line).substr(1);
  int player = -1;
  // "$0".."$3" and the wide "＄０".."＄３" select a player name; anything else is stored as a speaker
  // string.
  if (rest.size() == 2 && rest[0] == '$' && rest[1] >= '0' && rest[1] <= '3') player = rest[1] - '0';
  if (rest.size() == 4 && StartsWith(rest, kWideDollar) && static_cast<uint8_t>(rest[2]) == kWideDigitZero[0]) {
    int digit = static_cast<uint8_t>(rest[3]) - kWideDigitZero[1];
    if (digit >= 0 && digit <= 3) player = digit;
  }
  if (player >= 0) {
    Byte(kOpPlayerName);
    Byte(player);
  } else {
    Byte(kOpSpeaker);
    Word(AddString(rest));
  }
}

void ScriptCompiler::CompileBlockOpen(const std::string& line) {
  // At most nine blocks can be open; a deeper "{" becomes a no-operation and depth_ is unchanged.
  if (depth_ >= 9) {
    Report("ブロックネストが10段を超えた。", line);
    Byte(kOpNop);
    return;
  }
  Byte(kOpBlockOpen);
  Byte(blockType_[depth_]);
  // This word is patched at the matching "}" with the offset just past the close record.
  openSlot_[depth_] = code_.size();
  Word(0);
  afterOpen_[depth_] = code_.size();
  openLine_[depth_] = lineIndex_;
  ++depth_;
}

void ScriptCompiler::CompileBlockClose(const std::string& line) {
  if (depth_ == 0) {
    Report("ブロック { } がおかしい。", line);
    Byte(kOpNop);
    return;
  }
  --depth_;
  uint8_t type = blockType_[depth_];
  Byte(kOpBlockClose);
  Byte(type);
  // For a loop the word holds loopRecord_; otherwise it holds the offset just past the open
  // record, where the block body starts.
  Word(static_cast<int32_t>(type == kBlockLoop ? loopRecord_[depth_] : afterOpen_[depth_]));
  // code_.size() is now the end of the close record, where code after the block begins.
  PatchWord(openSlot_[depth_], code_.size());
}

// --- Command lines -------------------------------------------------------------------------

void ScriptCompiler::CompileCommandLine(std::string_view line) {
  // Block command names are short: a few bytes of the line tell whether it is one.
  constexpr size_t kLongestBlockName = 16;
  // Block names are matched on the raw upper-cased text, blanks included, with only the first 16
  // bytes after the mark.
  if (MatchBlockCommand(UpperCase(line.substr(1, kLongestBlockName))) != nullptr) {
    const std::string upper = UpperCase(line);
    // Matched again on the whole line, so CompileBlockCommand gets the full text for its operand.
    CompileBlockCommand(*MatchBlockCommand(std::string_view(upper).substr(1)), upper);
    return;
  }
  // The line is read once, however many IFs it chains: each command of the chain works on its
  // own part of the one text.
  const std::string text(CutLineComments(RemoveBytes(line.substr(1), "\t"), IsWebLine(line)));
  const std::string upperText = UpperCase(text);
  for (size_t at = 0;;) {  // the command starts at `at`, after its "@"
    const std::string_view upperRest = std::string_view(upperText).substr(at);
    if (at > 0) {
      if (const BlockCommandName* block = MatchBlockCommand(upperRest)) {
        // A block command chained after an IF is compiled into the current record, passed with its
        // "@".
        CompileBlockCommand(*block, std::string_view(upperText).substr(at - 1));  // with its "@"
        return;
      }
    }
    const CommandName* entry = MatchCommand(upperRest);
    if (entry == nullptr) {
      Report("Syntax: ", upperRest);
      Byte(kOpUnknown);
      // An unknown command is stored as text: the whole line for the first command, otherwise from
      // the chained "@".
      Word(AppendString(at == 0 ? line : std::string_view(text).substr(at - 1)));
      return;
    }
    const std::string_view raw = std::string_view(text).substr(at + entry->name.size());
    // An IF's own text ends at the "@" of its statement.
    const std::string_view own = entry->command == Command::kIf ? raw.substr(0, FindText(raw, "@")) : raw;
    const std::string compact = RemoveBytes(own, " \t");
    const std::string param = UpperCase(compact);
    chainAt_ = std::string_view::npos;
    CompileOperands(*entry, CommandText{raw, compact, param});
    // chainAt_ stays npos unless CompileOperands records where a chained statement starts.
    if (chainAt_ == std::string_view::npos) return;
    // The IF's statement is the command after the "@", in a record of its own.
    CloseRecord(true);
    // A refused line has already collapsed to one no-operation, so the rest of the chain is
    // dropped.
    if (lineRefused_) return;
    OpenRecord();
    // The next command starts one byte past the "@", at its position within text.
    at = static_cast<size_t>(raw.data() - text.data()) + chainAt_ + 1;
  }
}

void ScriptCompiler::CompileBlockCommand(const BlockCommandName& entry, std::string_view upperLine) {
  blockType_[depth_] = kBlockPlain;
  // The operand follows the mark, the name and one more character (the blank).
  std::string operand =
      RemoveBytes(CutComments(upperLine.substr(std::min(entry.name.size() + 2, upperLine.size()))), " \t");
  if (entry.code == kOpCjmp) {
    Byte(kOpCjmp);
    // An empty CJMP operand defaults to "S6".
    Word(ParseVariableRef(operand.empty() ? "S6" : operand));
  } else if (entry.code == kOpSelect) {
    if (pauseJustEmitted_ && recordStart_ > 0) {
      // recordStart_ - 1 is the last byte of the preceding pause record, its page-wait opcode,
      // which becomes a no-operation.
      code_[recordStart_ - 1] = kOpNop;  // no click between the last message and the choice
      pauseJustEmitted_ = false;
    }
    Byte(kOpSelect);
    Word(ParseVariableRef(operand));
  } else if (entry.code == kOpSwitch) {
    Byte(kOpSwitch);
  } else {
    Byte(kOpClickMap);
    Word(AddString(operand));
  }

  // The cases are the "<" lines directly inside the braces on the next line that is not empty;
  // the exit is that block's "}" (or, without a "{" there, the line found instead).
  const size_t opening = static_cast<size_t>(scan_.nextLine[static_cast<size_t>(lineIndex_) + 1]);
  const bool braces = opening < scan_.kind.size() && scan_.kind[opening] == '{';
  const std::vector<int> noCases;
  const std::vector<int>& cases = braces ? scan_.casesIn[opening] : noCases;
  // The count byte, one pending word per case, then the exit word: the order in which
  // HandleBlockCommand reads them.
  Byte(static_cast<int32_t>(cases.size()));
  for (int line : cases) AddPendingSlot(line);
  // Without braces there are no cases, and the exit is the next line with content itself.
  AddPendingSlot(braces ? scan_.closeLine[opening] : static_cast<int>(opening));  // the exit
}

}  // namespace tova
