/*
 * Builds, at compile time, the tables that map a command line's leading name to its entry and an
 * operation code back to its shown name and operand layout, each expanded from commands.def
 * through the TOVA_ macros. MatchCommand and MatchBlockCommand scan their tables in order and
 * return the first entry whose name begins the text. OpcodeName and OpcodeLayout index a 256-row
 * table, and a static_assert stops two rows from claiming one code.
 */
#include "script/command_table.h"

#include <array>

#include "script/opcodes.h"

namespace tova {

namespace {

// COMMAND and ALIAS rows land here in commands.def order; an alias keeps its own Command id but
// writes its owner's operation code. Because matching takes the first prefix, this order decides
// which of two names with a shared start wins.
constexpr CommandName kCommandTable[] = {
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) {name, Command::k##Id, kOp##Id, layout},
#define TOVA_ALIAS(Id, name, Owner, layout, Rule) {name, Command::k##Id, kOp##Owner, layout},
#include "script/commands.def"
};

constexpr BlockCommandName kBlockCommands[] = {
#define TOVA_BLOCK(Id, name, code, layout, handler) {name, kOp##Id},
#include "script/commands.def"
};

// What the disassembler shows for one operation code.
struct CodeRow {
  // A code that no row defines keeps "?" and an empty layout.
  char name[16] = "?";
  std::string_view layout = "";
};

// A command's name as shown: without its trailing blank.
constexpr CodeRow Row(std::string_view name, std::string_view layout) {
  CodeRow row{};
  // Only one trailing blank is dropped, e.g. "BG " is shown as "BG".
  if (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // The bytes after the copied name keep the default's zeros, so the name stays terminated; an
  // empty name leaves "?" in place.
  for (size_t i = 0; i < name.size(); ++i) row.name[i] = name[i];  // a name too long fails to compile
  row.layout = layout;
  return row;
}

constexpr std::array<CodeRow, 256> MakeCodeRows() {
  std::array<CodeRow, 256> rows{};
// A later row with the same code would overwrite this one, which is why CodesAreUnique is checked
// below.
#define TOVA_RECORD(Id, code, shown, layout, handler) rows[code] = Row(shown, layout);
#define TOVA_BLOCK(Id, name, code, layout, handler) rows[code] = Row(name, layout);
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) rows[code] = Row(name, layout);
#include "script/commands.def"
  return rows;
}

constexpr std::array<CodeRow, 256> kCodeRows = MakeCodeRows();

// Two rows with one code would silently take each other's place in every generated table.
constexpr bool CodesAreUnique() {
  bool used[256] = {};
  for (int code : {
#define TOVA_RECORD(Id, code, shown, layout, handler) code,
#define TOVA_BLOCK(Id, name, code, layout, handler) code,
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) code,
#include "script/commands.def"
       }) {
    if (used[code]) return false;
    used[code] = true;
  }
  return true;
}
static_assert(CodesAreUnique(), "two rows of commands.def share an operation code");

}  // namespace

const CommandName* MatchCommand(std::string_view upperText) {
  for (const CommandName& entry : kCommandTable) {
    // substr clamps to the text's length, so a text shorter than a name never matches it.
    if (upperText.substr(0, entry.name.size()) == entry.name) return &entry;
  }
  return nullptr;
}

const BlockCommandName* MatchBlockCommand(std::string_view upperText) {
  for (const BlockCommandName& entry : kBlockCommands) {
    if (upperText.substr(0, entry.name.size()) == entry.name) return &entry;
  }
  return nullptr;
}

// A code with no row gives "?".
const char* OpcodeName(uint8_t code) { return kCodeRows[code].name; }

std::string_view OpcodeLayout(uint8_t code) { return kCodeRows[code].layout; }

}  // namespace tova
