/*
 * Builds one UTF-8 log line from the story slot's name and current line plus the three message
 * pieces. It does nothing when no log is set.
 */
#include "script/script_error.h"

#include <string>

#include "app/engine.h"
#include "platform/sjis.h"

namespace tova {

void ReportScriptError(Engine& engine, int kind, std::string_view message, std::string_view sjisDetail,
                       std::string_view tail) {
  platform::LineLog* log = engine.script.log;
  if (log == nullptr) return;
  const ScriptSlot& slot = engine.script.slots[0];
  std::string line = kind == kScriptErrorCompile ? "compile " : "run-time ";
  line += platform::SjisToUtf8(slot.name.empty() ? std::string("-") : slot.name);
  line += ':' + std::to_string(slot.currentLine + 1) + ": ";
  line += message;
  line += platform::SjisToUtf8(std::string(sjisDetail));
  line += tail;
  log->WriteLine(line);
}

}  // namespace tova
