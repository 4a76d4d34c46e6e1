/*
 * Runs the inline tags met while message text is typed. ProcessTag returns true when typing must
 * stop at the tag. A tag starting with '~' draws ruby, and a tag starting with '=' sets a line
 * wait with an auto countdown. Any other tag is upper-cased and split at its first space into a
 * keyword and an argument, which starts sounds, the background or the face, or changes waits,
 * speed and colour. RedrawTag repeats only ruby and colour when a page is redrawn. TagNumber and
 * TagColour parse the numeric and colour arguments.
 */
#include "text/text_tags.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/engine.h"
#include "text/face.h"
#include "text/glyph_list.h"
#include "text/message_text.h"
#include "script/system_vars.h"
#include "text/sjis_chars.h"

namespace tova {

namespace {

constexpr int kRubySize = 9;

std::string UpperCase(std::string_view text) {
  std::string out(text);
  // The index steps by SjisCharLength, so only lead bytes are tested; a trailing byte of a
  // double-byte character is never altered, even when it falls in 'a'..'z'.
  for (size_t i = 0; i < out.size(); i += SjisCharLength(out, i)) {
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  }
  return out;
}

// A decimal argument; anything that is not a number reads as 0.
int TagNumber(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  // A leading '+' or '-' is consumed; a sign with no digits after it reads as 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // Digits stop at the first non-digit ("12AB" reads 12), and adding stops once the value reaches
  // 1000000000: "12345678901" reads as 1234567890.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000000) {
    value = value * 10 + (text[i++] - '0');
  }
  return static_cast<int>(negative ? -value : value);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The U tag: wait for the voice (CV), the effect (SE) or both (no argument). True: stop typing.
bool WaitForSound(Engine& engine, const std::string& argument) {
  EngineState& state = engine.state;
  int wait;
  bool playing;
  if (argument.empty()) {
    wait = kWaitVoiceAndEffect;
    playing = engine.calls.voicePlaying(engine) || engine.calls.effectPlaying(engine);
  } else if (argument == "CV") {
    wait = kWaitVoice;
    playing = engine.calls.voicePlaying(engine);
  } else if (argument == "SE") {
    wait = kWaitEffect;
    playing = engine.calls.effectPlaying(engine);
  } else {
    // An argument other than empty, CV or SE stops typing without setting any wait.
    return true;
  }
  // While skipping, typing stops but no wait is set; otherwise a wait is set only while the sound
  // is playing, and nothing playing lets typing go on.
  if (state.skipMode) return true;
  if (!playing) return false;
  state.waitState = wait;
  return true;
}

}  // namespace

// Each of the first three characters gives one byte, red at bit 16 down to blue at bit 0, and the
// top byte stays 0. For example, "F80" gives 0x00F08000, and "1G" gives 0x0010FFFF, because G and
// the missing third digit each give 0xFF.
uint32_t TagColour(std::string_view digits) {
  uint32_t colour = 0;
  for (size_t k = 0; k < 3; ++k) {
    int d = k < digits.size() ? HexDigit(digits[k]) : -1;
    uint32_t byte = d < 0 ? 0xFFu : static_cast<uint32_t>(d * 16);
    colour |= byte << (16 - 8 * k);
  }
  return colour;
}

void DrawRuby(Engine& engine, std::string_view ruby) {
  const TextState& text = engine.text;
  // The ruby sits over the column the next character lands on; at the start of a line that is
  // column 2 when the indent option moves the character there.
  int column = (text.column == 0) ? TextIndent(engine) : text.column;
  int pitchX = SVar(engine, svar::kPitchX);
  int faceShift = engine.window.faceShown != 0 ? engine.window.faceWidth : 0;
  // The ruby row sits 5 pixels below the top of the text row it belongs to.
  int y = text.row * SVar(engine, svar::kPitchY) + 5;
  uint32_t colour = static_cast<uint32_t>(SVar(engine, svar::kTextColour0));
  size_t i = 0;
  while (i < ruby.size()) {
    uint32_t code = SjisCodeAt(ruby, i);
    // Columns are half-width, so column × pitchX / 2 is the pixel position, and each ruby byte
    // moves the next glyph 5 pixels right. With column 4, pitchX 24 and no face, the first ruby
    // glyph is at x 48 and a double-byte glyph after it at 58.
    int x = column * pitchX / 2 + faceShift + static_cast<int>(i) * 5;
    DrawSizedGlyph(engine, code, colour, kRubySize, x, y);
    i += SjisCharLength(ruby, i);
  }
}

// Returns true when typing stops here: for '=', ATONCE and S; for W unless skipping; and for U
// when skipping, when the argument is unknown, or when the awaited sound plays. Every other tag
// returns false.
bool ProcessTag(Engine& engine, std::string_view tag) {
  EngineState& state = engine.state;
  TextState& text = engine.text;
  if (!tag.empty() && tag[0] == '~') {
    DrawRuby(engine, tag.substr(1));
    return false;
  }
  if (!tag.empty() && tag[0] == '=') {
    state.waitState = kWaitLine;
    LoadAutoCountdown(engine, 20);
    return true;
  }
  // The whole tag is upper-cased before splitting, so the CV, SE, BG and FACE arguments reach
  // their calls in upper case.
  std::string upper = UpperCase(tag);
  size_t space = upper.find(' ');
  std::string keyword = upper.substr(0, space);
  std::string argument = space == std::string::npos ? std::string() : upper.substr(space + 1);
  // While skipping, voices, effects and backgrounds are not started, but SEOFF, FACE and C still
  // take effect.
  bool skipping = state.skipMode != 0;
  InputCalls& calls = engine.inputCalls;
  if (keyword == "U") return WaitForSound(engine, argument);
  if (keyword == "SEOFF") {
    calls.stopEffect(engine);
  } else if (keyword == "CV") {
    if (!skipping) calls.playVoice(engine, argument);
  } else if (keyword == "SE") {
    if (!skipping) calls.playEffect(engine, argument);
  } else if (keyword == "BG") {
    if (!skipping) calls.setBackground(engine, argument, 4);
  } else if (keyword == "FACE") {
    SetFace(engine, argument, 4);
  } else if (keyword == "ATONCE") {
    text.atOnce = true;
    return true;
  } else if (keyword == "W") {
    // Under skip a W tag neither waits nor stops typing; otherwise its argument, 0 when not a
    // number, is stored as the timed wait in milliseconds.
    if (skipping) return false;
    state.timedWaitMs = TagNumber(argument);
    return true;
  } else if (keyword == "S") {
    // The setting and the running counter both take the new value, clamped at 0, so the counter
    // restarts from it.
    text.charWaitSetting = text.charWaitCounter = std::max(0, TagNumber(argument));
    return true;
  } else if (keyword == "C") {
    text.colour = TagColour(argument);
  }
  return false;
}

void RedrawTag(Engine& engine, std::string_view tag) {
  if (!tag.empty() && tag[0] == '~') {
    DrawRuby(engine, tag.substr(1));
    return;
  }
  std::string upper = UpperCase(tag);
  // Only a tag beginning "C " changes the colour here, and the text after those two characters is
  // taken as the digits.
  if (upper.size() >= 2 && upper[0] == 'C' && upper[1] == ' ') engine.text.colour = TagColour(upper.substr(2));
}

}  // namespace tova
