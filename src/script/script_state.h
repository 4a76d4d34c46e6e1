// Interpreter state: the four script slots, block and call stacks, choice tables, read marks,
// and the calls the interpreter makes into the subsystems that show its results.
#pragma once
#include "hook.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/line_log.h"
#include "script/compiled_script.h"

namespace tova {

struct Engine;
struct ScriptImage;

constexpr int kScriptSlots = 4;
constexpr int kBlockLevels = 10;      // blockDepth 0..9
constexpr int kCallLevels = 10;
constexpr int kMaxChoices = 20;       // offered cases per choice block
constexpr int kReadMarkBytes = 65536; // one bit per source line of the whole game

// One loaded compiled script and where it stands.
struct ScriptSlot {
  CompiledScript script;
  std::string name;            // upper-cased
  uint32_t position = 0;       // code offset of the next record
  int currentLine = 0;         // line field of the record last started
  int32_t readFlagBase = -1;   // first read mark of the script (slot 0); negative: none
  bool loaded = false;
};

struct CallLevel {
  std::string script;          // the calling script
  int returnPosition = 0;
  int blockDepth = 0;          // block depth at the call
};

// What kind of block is open at a depth, for BREAK.
enum class BlockKind : uint8_t { kPlain, kIf, kLoop, kChoice };

// Calls into the subsystems that show what the interpreter produces, installed at start-up. An
// empty hook (nothing installed, as in the script tests): the interpreter then does its own
// bookkeeping only.
struct ScriptCalls {
  // The compiled script of a name, with its read-mark base. Default: the script archives.
  Hook<std::optional<ScriptImage>(Engine&, const std::string& upperName)> fetchScript;
  // Message text and window: true while a line is being typed out or the message window's
  // open/close animation runs; the interpreter then waits.
  Hook<bool(Engine&)> textHolds;
  // Message text: characters typed since the last click wait; reset on request.
  Hook<int(Engine&)> typedChars;
  Hook<void(Engine&)> resetTypedChars;
  // Message window: the skip setting its skip button remembers (taken at read text when the
  // skip kind G65 is 1).
  Hook<int(Engine&)> rememberedSkip;
  // Message text: expand the player-named characters in a line (Shift-JIS).
  Hook<std::string(Engine&, const std::string& text)> expandNames;
  // Message text: start showing a line in a colour.
  Hook<void(Engine&, const std::string& text, uint32_t colour)> startLine;
  // Name display: the speaker of the coming lines, in a colour.
  Hook<void(Engine&, const std::string& name, uint32_t colour)> showSpeaker;
  // Staff roll: a line of the roll's text while the roll runs.
  Hook<void(Engine&, const std::string& text)> staffRollLine;
  // Staff roll: SLEEP during the roll stops its lines for the rest of the roll.
  Hook<void(Engine&)> pauseStaffRoll;
  // Choices: show the offered cases of the block at a depth.
  Hook<void(Engine&, int depth)> openChoice;
  // Click maps: open the named click map for the block at a depth.
  Hook<void(Engine&, int depth, const std::string& name)> openClickMap;
  // Start-up: the default S values of a new story (after GAMEINIT has cleared the variables).
  Hook<void(Engine&)> newGameDefaults;
  // Scene: clear the background and sprite layers (JMP, MEMCLR).
  Hook<void(Engine&)> clearScenePictures;
};

struct ScriptState {
  ScriptSlot slots[kScriptSlots];

  int blockDepth = 0;
  int skipState = 0;               // 0 none, 1 skip the next statement, 2 the last block was skipped
  int blockExit[kBlockLevels] = {};   // "}" record of the block command open at a depth
  BlockKind blockKind[kBlockLevels] = {};
  int loopExit[kBlockLevels] = {};    // record after the "}" of the LOOP block open at a depth

  CallLevel callStack[kCallLevels];
  int callDepth = 0;

  std::string choiceText[kBlockLevels][kMaxChoices];
  int choiceTarget[kBlockLevels][kMaxChoices] = {};
  int choiceCount[kBlockLevels] = {};
  uint8_t caseVisible[kMaxChoices] = {};
  int cancelTarget = 0;            // 0: the choice cannot be cancelled

  std::string currentMessage;
  std::string currentSpeaker;
  std::string thumbnailName;       // SAVE_THMB

  // The global read-mark bitmap: one bit per line in the game's read-mark numbering.
  std::unique_ptr<uint8_t[]> readMarks{new uint8_t[kReadMarkBytes]()};

  ScriptCalls calls;
  // Where script error reports go when the author asked for them (TOVA_SCRIPT_LOG, set up by
  // the entry or the tool). Not owned; null: reports are discarded.
  platform::LineLog* log = nullptr;
};

}  // namespace tova
