#include "text/message_text.h"

#include <algorithm>

#include "app/engine.h"
#include "app/speech.h"
#include "text/glyph_list.h"
#include "text/line_rules.h"
#include "script/system_vars.h"
#include "text/message_window.h"
#include "text/name_plate.h"
#include "text/page_backlog.h"
#include "text/sjis_chars.h"
#include "text/spoken_text.h"
#include "text/text_tags.h"

namespace tova {

namespace {

// The x shift of the text beside a face (narrow-text option).
int FaceShift(const Engine& engine) { return engine.window.faceShown != 0 ? engine.window.faceWidth : 0; }

// 0-based index just past the first character after index from, then of the first single-byte
// "]" from there on (whole characters are skipped); npos when there is none.
size_t FindTagClose(const std::string& line, size_t open) {
  size_t i = open + 1;
  if (i >= line.size()) return std::string::npos;
  i += SjisCharLength(line, i);
  while (i < line.size()) {
    if (line[i] == ']') return i;
    i += SjisCharLength(line, i);
  }
  return std::string::npos;
}

// Self-voicing reads each new line with its speaker's name (not while skipping).
void SpeakLine(Engine& engine, const std::string& line) {
  if (engine.state.skipMode != 0) return;
  std::string words = SpokenLine(line);
  if (words.empty()) return;
  const std::string& speaker = engine.text.backlog.speaker;
  SpeakText(engine, speaker.empty() ? words : speaker + " " + words);
}

// Moves the pending line onto the page and gets typing going.
void BeginPendingLine(Engine& engine) {
  TextState& text = engine.text;
  SpeakLine(engine, text.pendingLine);
  text.pageLines.push_back(std::move(text.pendingLine));
  if (text.pageLines.size() > kMaxPageLines) text.pageLines.erase(text.pageLines.begin());
  text.pendingLine.clear();
  text.hasPending = false;
  text.readPosition = 1;
  text.lineStart = true;
  text.typingState = kTypingActive;
  if (engine.window.nameFlag == 2) ClearNamePlate(engine);
  if (text.speed == 0) {
    text.typingState = kTypingFlush;
    SVar(engine, svar::kWindowShown) = 1;
  }
  if (SVar(engine, svar::kWindowShown) == 0) ShowWindowNow(engine);
}

// Places a two-byte character by the line-break rules and draws it. last: it ends the line.
// next: the 1-based position just after the character.
void PlaceCharacter(Engine& engine, const std::string& line, int next, uint32_t code, uint32_t colour) {
  TextState& text = engine.text;
  bool last = next > static_cast<int>(line.size());
  int charsPerLine = SVar(engine, svar::kCharsPerLine);
  int indent = TextIndent(engine);
  // A character that may not begin a line hangs one full-width column past the margin when it
  // ends the line.
  int hang = (last && IsLineStartForbidden(code)) ? 2 : 0;
  // Early wrap: the last character that fits moves down with a following "。" and the like, unless
  // that follower ends the line (it can hang instead).
  size_t consumed = static_cast<size_t>(next - 1);
  size_t following = consumed < line.size() ? line.size() - consumed : 0;
  if (following >= 3 && text.column == charsPerLine * 2 - 2) {
    uint32_t follower = SjisCodeAt(line, static_cast<size_t>(next - 1));
    if (IsLineStartForbidden(follower) && !IsLineStartForbidden(code)) {
      text.column = 0;
      text.row += 1;
    }
  }
  if (text.column >= charsPerLine * 2 + hang) {
    text.column = indent;
    text.row += 1;
  }
  // Indent option: a line starts two columns in unless it opens with a bracket. That holds at
  // the top of the page, after an early wrap, and for every new message line.
  bool atLineStart = text.column == 0 || (text.lineStart && text.column == indent);
  if (engine.config.indentWrappedLines != 0 && atLineStart) text.column = IsOpeningBracket(code) ? 0 : 2;
  text.lineStart = false;
  int pitchX = SVar(engine, svar::kPitchX);
  int pitchY = SVar(engine, svar::kPitchY);
  DrawGlyph(engine, code, colour, text.column * pitchX / 2 + FaceShift(engine), text.row * pitchY + 12);
  text.column += (code >= 0x8140) ? 2 : 1;
  text.dirty = true;
}

// End of a typed line: the auto countdown, the next row, the end-of-text position.
void FinishLine(Engine& engine) {
  TextState& text = engine.text;
  if (engine.config.messagePauseMode != 0) {
    text.accumulatedLength += text.readPosition;
  } else {
    LoadAutoCountdown(engine, text.readPosition);
  }
  text.column = TextIndent(engine);
  text.row += 1;
  SVar(engine, svar::kEndTextX) = 0;
  SVar(engine, svar::kEndTextY) = text.row * SVar(engine, svar::kPitchY) + 12;
  text.typingState = kTypingIdle;
}

// Whether typing goes on in this frame after n columns.
bool KeepTyping(const Engine& engine, int n) {
  const TextState& text = engine.text;
  if (engine.state.autoMode != 0 && !text.atOnce) return GVar(engine, gvar::kAutoSpeed) == 255;
  return engine.state.skipMode != 0 || text.typingState != kTypingActive || n < text.speed || text.atOnce;
}

// Types the last line of the page from the read position on, as far as this frame allows.
void TypeCurrentLine(Engine& engine) {
  TextState& text = engine.text;
  const std::string line = text.pageLines.back();
  const int length = static_cast<int>(line.size());
  int columns = 0;
  while (text.readPosition <= length) {
    size_t i = static_cast<size_t>(text.readPosition - 1);
    uint8_t byte = static_cast<uint8_t>(line[i]);
    if (IsSjisLead(byte)) {
      uint32_t code = SjisCodeAt(line, i);
      if (code < 0x100) code = byte * 256u;  // a lead byte cut off at the end of the line
      text.readPosition += 2;
      PlaceCharacter(engine, line, text.readPosition, code, text.colour);
      columns += (code >= 0x8140) ? 2 : 1;
      if (text.readPosition > length) {
        FinishLine(engine);
        return;
      }
      if (!KeepTyping(engine, columns)) return;
      continue;
    }
    // Single bytes are not drawn; "[" opens a tag.
    text.readPosition += 1;
    if (byte == '[') {
      size_t close = FindTagClose(line, i);
      if (close == std::string::npos) {
        text.readPosition += 1;
      } else {
        text.readPosition = static_cast<int>(close) + 2;
        if (ProcessTag(engine, std::string_view(line).substr(i + 1, close - i - 1))) {
          if (text.readPosition > length) text.typingState = kTypingIdle;
          return;
        }
      }
    }
    if (text.readPosition > length) text.typingState = kTypingIdle;
  }
  // An empty line, or one that ended in single bytes, has nothing left to type.
  text.typingState = kTypingIdle;
}

}  // namespace

int TextIndent(const Engine& engine) { return engine.config.indentWrappedLines != 0 ? 2 : 0; }

int TextSpeedFor(const Engine& engine) {
  if (engine.config.configScreen.rects[81].Present()) {
    int step = GVar(engine, gvar::kTextSpeed) / 52;
    return step == 4 ? 0 : step + 1;
  }
  return GVar(engine, gvar::kInstantText) != 0 ? 0 : 2;
}

void UpdateTextSpeed(Engine& engine) { engine.text.speed = TextSpeedFor(engine); }

void LoadAutoCountdown(Engine& engine, int n) {
  EngineState& state = engine.state;
  if (state.autoMode != 0) state.autoCountdown = (n / 15 + 5) * (state.autoMode + 1);
}

void StartLine(Engine& engine, const std::string& text, uint32_t colour) {
  engine.text.pendingLine = text;
  engine.text.hasPending = true;
  engine.text.colour = colour;
  TickText(engine);
}

void TickText(Engine& engine) {
  EngineState& state = engine.state;
  TextState& text = engine.text;
  if (state.systemScreen != kScreenNone) return;
  int preset = SVar(engine, svar::kAutoPreset);
  if (preset != 0 && state.autoMode == 0) state.autoMode = state.autoCountdown = preset;
  if (text.hasPending) BeginPendingLine(engine);
  if (text.typingState == kTypingIdle) return;
  if (state.autoMode != 0) {
    if (state.autoCountdown > 0) {
      state.autoCountdown -= 1;
      return;
    }
    state.autoCountdown = state.autoMode / 4;
  }
  if (text.charWaitSetting != 0) {
    if (text.charWaitCounter > 0) {
      text.charWaitCounter -= 1;
      return;
    }
    text.charWaitCounter = text.charWaitSetting;
  }
  if (text.pageLines.empty()) {
    text.typingState = kTypingIdle;
    return;
  }
  TypeCurrentLine(engine);
}

void FlushLine(Engine& engine) {
  TextState& text = engine.text;
  text.atOnce = true;
  if (text.typingState == kTypingActive) {
    text.typingState = kTypingFlush;
    TickText(engine);
  }
}

void WaitPage(Engine& engine) {
  if (engine.config.messagePauseMode != 0) LoadAutoCountdown(engine, engine.text.accumulatedLength);
  engine.text.accumulatedLength = 0;
  engine.state.waitState = kWaitPage;
}

void WaitLine(Engine& engine) {
  engine.state.waitState = kWaitLine;
  LoadAutoCountdown(engine, 20);
  engine.text.accumulatedLength = 0;
}

void ClearPage(Engine& engine) {
  TextState& text = engine.text;
  ReleaseGlyphs(engine);
  ClearTextLayer(engine);
  text.column = 0;
  text.row = 0;
  text.dirty = true;
  text.charWaitSetting = 0;
  text.charWaitCounter = 0;
  text.atOnce = false;
  if (SVar(engine, svar::kPlayContext) != 0) FilePageIntoBacklog(engine);
  // The page list and the voice fields are emptied whether or not a game is in progress, so a
  // page shown outside a game never reaches the next game's backlog.
  text.pageLines.clear();
  text.backlog.speaker.clear();
  text.backlog.voiceList.clear();
  NamePlateAfterPageClear(engine);
}

void RedrawPage(Engine& engine, uint32_t colour, const std::vector<std::string>& lines) {
  TextState& text = engine.text;
  ReleaseGlyphs(engine);
  ClearTextLayer(engine);
  text.row = 0;
  text.column = 0;
  for (const std::string& line : lines) {
    text.colour = colour;
    text.lineStart = true;
    const int length = static_cast<int>(line.size());
    int position = 1;
    while (position <= length) {
      size_t i = static_cast<size_t>(position - 1);
      uint8_t byte = static_cast<uint8_t>(line[i]);
      if (IsSjisLead(byte)) {
        uint32_t code = SjisCodeAt(line, i);
        if (code < 0x100) code = byte * 256u;
        position += 2;
        PlaceCharacter(engine, line, position, code, text.colour);
        continue;
      }
      position += 1;
      if (byte != '[') continue;
      size_t close = FindTagClose(line, i);
      if (close == std::string::npos) {
        position += 1;
        continue;
      }
      position = static_cast<int>(close) + 2;
      RedrawTag(engine, std::string_view(line).substr(i + 1, close - i - 1));
    }
    text.column = TextIndent(engine);
    text.row += 1;
  }
  text.readPosition = 1;
  text.dirty = true;
}

}  // namespace tova
