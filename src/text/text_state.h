// The state of the message text: the page being typed, its glyphs, and the lists a cleared page
// is filed into.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/backlog_lists.h"
#include "text/font_set.h"
#include "text/sized_glyphs.h"

namespace tova {

// Typing states.
constexpr int kTypingIdle = 0;
constexpr int kTypingActive = 1;  // a few columns per frame
constexpr int kTypingFlush = 2;   // the rest of the line this frame

// One character of the page: its own small picture, placed relative to the text area.
struct GlyphEntry {
  int graphic = -1;
  int softImage = -1;
  int x = 0;
  int y = 0;
  uint32_t code = 0;  // the character, for checks and captions
};

// The characters of the current page in drawing order. A page that needs more than the capacity
// keeps its layout going (columns and rows still advance) but draws no further characters.
constexpr int kGlyphListCapacity = 2000;
struct GlyphList {
  std::array<GlyphEntry, kGlyphListCapacity> entries{};
  int count = 0;
  int dropped = 0;  // characters of this page left undrawn because the list was full
};

// A page keeps at most this many source lines; older ones are dropped from the front (they are
// then missing from the backlog page) so a script that never waits cannot grow it without end.
constexpr size_t kMaxPageLines = 500;

struct TextState {
  std::vector<std::string> pageLines;  // the page's source lines, oldest first
  std::string pendingLine;             // the last message line, not started yet
  bool hasPending = false;
  int readPosition = 1;                // 1-based byte index into the current (last) line
  int typingState = kTypingIdle;
  int column = 0;                      // half-width columns
  int row = 0;
  uint32_t colour = 0xFFFFFFFF;
  int charWaitSetting = 0;             // tag S: frames between characters
  int charWaitCounter = 0;
  bool atOnce = false;
  bool lineStart = false;              // no character of the current line drawn yet
  int accumulatedLength = 0;           // bytes typed since the last page wait
  bool dirty = false;                  // the page changed since the text layer was made
  int speed = 2;                       // columns per frame, 0 = the whole line at once
  GlyphList glyphs;
  BacklogLists backlog;

  // The message font: the FontSpec it was made from and the pre-rendered glyph table, set up at
  // start-up (and again when the player changes the font); glyphs at other sizes on demand.
  FontSpec fontSpec;
  FontSet fontSet;
  SizedGlyphCache sizedGlyphs;
};

}  // namespace tova
