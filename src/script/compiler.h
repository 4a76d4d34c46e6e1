// The script compiler: turns the Shift-JIS source lines of a script into a CompiledScript.
// Errors inside a script never stop the compile; each is reported with its line and the
// compile goes on with the next line.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/command_table.h"
#include "script/compiled_script.h"
#include "script/string_table.h"

namespace tova {

struct CompileError {
  int line = 0;         // 0-based source line
  std::string message;  // UTF-8: the system's message text and the offending text
};

struct CompilerSettings {
  int messagePauseMode = 0;    // configuration byte 524
  int speakerBracketMode = 0;  // configuration byte 526
};

// Splits source text into lines at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> SplitSourceLines(std::string_view text);

// Finds a script's source lines by its upper-cased name; empty when there is none.
using SourceLookup = std::function<std::optional<std::vector<std::string>>(const std::string& upperName)>;

class ScriptCompiler {
 public:
  explicit ScriptCompiler(CompilerSettings settings = {});

  // Reads the global defines from the lines of "_DEF" (its first line is ignored).
  void LoadGlobalDefines(const std::vector<std::string>& defLines);

  // Compiles one script. False only when its code outgrows 60000 bytes (reported as an error);
  // out is then incomplete and must not be written.
  bool Compile(const std::vector<std::string>& lines, CompiledScript& out, std::vector<CompileError>& errors);

  // Compiles a script found through lookup; on the first call reads "_DEF" first. False when
  // the script (or, on the first call, "_DEF") does not exist, or when Compile fails.
  bool CompileScript(const std::string& name, const SourceLookup& lookup, CompiledScript& out,
                     std::vector<CompileError>& errors);

 private:
  struct Define {
    std::string name;
    std::string value;
  };
  struct PendingSlot {
    int line;
    size_t slot;
  };
  // The braces and cases of every line, found once per script so that each block command finds
  // its cases and exit without reading the lines after it again.
  struct BlockScan {
    std::vector<int> nextLine;              // the first line at or after i that is not empty
    std::vector<char> kind;                 // '<' case, '{', '}', 'x' anything else, ' ' empty
    std::vector<int> closeLine;             // for a "{": the line of its "}" (lines.size(): none)
    std::vector<std::vector<int>> casesIn;  // for a "{": the case lines directly inside it
  };
  static BlockScan ScanBlocks(const std::vector<std::string>& lines);

  void CompileStoryLine(std::string line);
  void CompileRuleLine(const std::string& line);
  void CompileMessage(const std::string& line);
  void CompileLabel(const std::string& line);
  void CompileCase(const std::string& line);
  void CompileSpeaker(const std::string& line);
  void CompileBlockOpen(const std::string& line);
  void CompileBlockClose(const std::string& line);
  void CompileCommandLine(std::string_view line);
  void CompileBlockCommand(const BlockCommandName& entry, std::string_view upperLine);

  // A command's text after its name (see compiler_commands.cpp).
  struct CommandText {
    std::string_view raw;      // as written
    std::string_view compact;  // without blanks and tabs
    std::string_view param;    // compact, upper-cased
  };
  void CompileOperands(const CommandName& entry, const CommandText& text);
  // The compile rules named in commands.def.
  void CompilePlain(const CommandName& entry, const CommandText& text);
  void CompilePicture(const CommandName& entry, const CommandText& text);
  void CompileNothing(const CommandName& entry, const CommandText& text);
  void CompileIf(const CommandName& entry, const CommandText& text);
  void CompileElse(const CommandName& entry, const CommandText& text);
  void CompileLoop(const CommandName& entry, const CommandText& text);
  void CompileUntil(const CommandName& entry, const CommandText& text);
  void CompileChgTw(const CommandName& entry, const CommandText& text);
  void CompileFace(const CommandName& entry, const CommandText& text);
  void CompileWeb(const CommandName& entry, const CommandText& text);
  void CompileSpr(const CommandName& entry, const CommandText& text);
  void CompileBring(const CommandName& entry, const CommandText& text);
  void CompileObj(const CommandName& entry, const CommandText& text);
  void CompileScroll(const CommandName& entry, const CommandText& text);
  void CompileRollMode(const CommandName& entry, const CommandText& text);
  void CompileWatch(const CommandName& entry, const CommandText& text);

  void ApplyDefines(std::string& line) const;
  static bool ParseDefine(std::string line, Define& out);
  void ServePendingSlots();
  void AddPendingSlot(int line);

  void OpenRecord();
  void CloseRecord(bool clearPauseFlag);
  void Byte(int32_t value) { code_.push_back(static_cast<uint8_t>(value)); }
  void Word(int32_t value) {
    code_.push_back(static_cast<uint8_t>(value));
    code_.push_back(static_cast<uint8_t>(value >> 8));
  }
  void PatchWord(size_t at, size_t value) {
    code_[at] = static_cast<uint8_t>(value);
    code_[at + 1] = static_cast<uint8_t>(value >> 8);
  }
  void Expression(std::string_view text);
  uint16_t AddString(std::string_view text);
  uint16_t FindOrAppend(std::string_view text);
  uint16_t AppendString(std::string_view text);
  uint16_t CheckedIndex(uint16_t index);
  void Report(std::string message, std::string_view sjisDetail = {});

  CompilerSettings settings_;
  bool definesLoaded_ = false;
  std::vector<Define> globalDefines_;

  // Per script.
  const std::vector<std::string>* lines_ = nullptr;
  std::vector<CompileError>* errors_ = nullptr;
  std::vector<uint8_t> code_;
  StringTable strings_;
  std::vector<std::string> labelNames_;
  std::vector<uint16_t> labelOffsets_;
  std::vector<Define> localDefines_;
  BlockScan scan_;
  // Slots waiting for the code position of a later line, by that line (lines.size(): the end).
  std::vector<std::vector<size_t>> pending_;
  std::vector<PendingSlot> lineSlots_;  // the slots the current line reserved
  size_t lineStart_ = 0;                // the current line's first record
  bool lineRefused_ = false;            // a record of this line was too long: the line is one no-op
  size_t chainAt_ = 0;                  // set by IF: where the "@" statement of its line starts
  int lineIndex_ = 0;
  size_t recordStart_ = 0;
  size_t lastRecordStart_ = 0;
  int depth_ = 0;
  bool afterMessage_ = false;
  bool pausePending_ = false;
  bool pauseJustEmitted_ = false;
  bool ruleMode_ = false;
  std::string ruleSection_;
  bool overflowReported_ = false;
  bool stringsFullReported_ = false;

  // Block stack by depth. The types are kept across lines and scripts: a "{" that no command
  // prepared carries the type last set at its depth.
  uint8_t blockType_[10] = {};
  size_t loopRecord_[10] = {};
  size_t openSlot_[10] = {};
  size_t afterOpen_[10] = {};
  int openLine_[10] = {};  // the source line of each open "{"
};

}  // namespace tova
