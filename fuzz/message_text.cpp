// Fuzz target: any bytes as message lines from a script. Typing, tags, ruby, the page clear with
// its backlog filing and the page redraw must never read or write outside their buffers or loop
// without end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "platform/headless.h"
#include "text/expand_names.h"
#include "text/message_text.h"

namespace {

struct Setup {
  tova::platform::HeadlessPlatform platform;
  std::unique_ptr<tova::Engine> engine = std::make_unique<tova::Engine>();
  Setup() {
    tova::platform::WindowSetup window;
    platform.Init(window);
    engine->platform = &platform;
    tova::FontSet& set = engine->text.fontSet;
    set.cellWidth = 13;
    set.cellHeight = 21;
    set.image.assign(tova::FontSetFileSize(13, 21), 0x80);
    tova::Variables& v = engine->vars;
    v.s[1] = 1, v.s[14] = 1, v.s[16] = 60, v.s[188] = 480, v.s[189] = 120, v.s[190] = 20;
    v.s[192] = 24, v.s[193] = 30;
  }
};

}  // namespace

// Ruby glyphs open a face through fontconfig, whose one-time configuration load keeps two small
// blocks until exit: the library's, not a leak of the message text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  tova::Engine& engine = *setup.engine;
  if (size < 2) return 0;
  // The first byte picks options; the rest, split at NUL bytes, are the lines of one page.
  const uint8_t options = data[0];
  engine.config.indentWrappedLines = options & 1;
  engine.config.messagePauseMode = (options >> 1) & 1;
  engine.text.speed = (options >> 2) & 3;
  engine.state.skipMode = (options >> 4) & 1;
  engine.state.autoMode = (options >> 5) & 3;
  engine.state.waitState = 0;
  engine.state.timedWaitMs = 0;
  std::vector<std::string> lines(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      lines.emplace_back();
    } else {
      lines.back().push_back(static_cast<char>(data[i]));
    }
  }
  const std::string names[4] = {"A", "$1", "C", "D"};
  for (const std::string& line : lines) {
    tova::StartLine(engine, tova::ExpandNames(line, names), 0xFFFFFFFF);
    // Apart from the pauses a tag or auto mode asks for (skipped here: an "[S n]" pause is n
    // frames per character by design), every frame types at least one byte further or ends the
    // line; a bound well above that catches a line that never ends.
    for (size_t frame = 0; engine.text.typingState != tova::kTypingIdle; ++frame) {
      if (frame > 16 * line.size() + 1000) __builtin_trap();
      engine.text.charWaitCounter = 0;
      engine.state.autoCountdown = 0;
      tova::TickText(engine);
    }
  }
  tova::RedrawPage(engine, 0xFF00FF00, lines);
  tova::ClearPage(engine);
  if (engine.text.glyphs.count != 0) __builtin_trap();
  return 0;
}
