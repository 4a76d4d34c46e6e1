// The table from operation code to handler, generated from commands.def. Commands the engine
// does not carry out yet skip their record, ending the frame's slice where the command would.
#include <array>

#include "audio/sound_commands.h"
#include "scene/effect_commands.h"
#include "scene/scene_commands.h"
#include "screens/staff_roll.h"
#include "screens/viewer_calls.h"
#include "script/handlers.h"
#include "script/opcodes.h"
#include "text/text_commands.h"
#include "title/dictionary_screen.h"
#include "title/map_screen.h"

namespace tova {

namespace {

using namespace interp;

using Table = std::array<CommandHandler, 256>;

constexpr Table MakeTable() {
  Table t{};
  t.fill(HandleNop);  // codes nothing writes do nothing
#define TOVA_RECORD(Id, code, shown, layout, handler) t[code] = handler;
#define TOVA_BLOCK(Id, name, code, layout, handler) t[code] = handler;
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) t[code] = handler;
#include "script/commands.def"
  return t;
}

constexpr Table kHandlers = MakeTable();

}  // namespace

CommandHandler HandlerFor(uint8_t code) { return kHandlers[code]; }

}  // namespace tova
