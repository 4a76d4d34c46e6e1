/*
 * Parses an input script into InputEvents line by line: a frame number, a verb and its arguments,
 * with '#' comments, blank lines and CRLF endings allowed. ParseLine checks one line and appends
 * one to three events, since shorthand verbs spread over later frames: click becomes a move, a
 * press on the next frame and a release on the one after, and key or pad without down or up
 * becomes a down and an up a frame later. The first bad line ends parsing with no events and a
 * numbered error; otherwise the events are stably sorted by frame.
 */
#include "platform/input_events.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gamepad_map.h"
#include "platform/keymap.h"
#include "platform/platform.h"
#include "platform/sjis.h"

namespace tova::platform {

namespace {

// Bounds on magnitude that keep parsed values within int when they are cast into the event fields.
constexpr int64_t kMaxCoordinate = 1000000;
constexpr int64_t kMaxWheel = 10000;

// Only space and tab separate words; a carriage return or other control byte stays part of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The line without its comment: a '#' at the start of the line or after a blank.
std::string_view StripComment(std::string_view line) {
  // A '#' inside a word is kept: "0 drop a#b # note" leaves "0 drop a#b ", so file names and menu
  // text may hold '#'.
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off the first word; rest receives what follows it (not trimmed).
std::string_view NextWord(std::string_view text, std::string_view& rest) {
  // text is taken by value, so Words can pass rest as both arguments. On blank text the word and
  // rest both come back empty.
  text = Trim(text);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  rest = text.substr(end);
  return text.substr(0, end);
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::string_view rest = text;
  while (true) {
    std::string_view word = NextWord(rest, rest);
    if (word.empty()) return words;
    words.push_back(word);
  }
}

// A decimal integer with an optional sign, within [-limit, limit].
std::optional<int64_t> ParseDecimal(std::string_view word, int64_t limit) {
  bool negative = false;
  // A lone sign is rejected by the empty check below; "-0" gives 0, and leading zeros are allowed.
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  if (word.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checking after each digit also keeps int64 from overflowing; the limit bounds the magnitude,
    // so -limit is accepted.
    if (value > limit) return std::nullopt;
  }
  return negative ? -value : value;
}

// A key code: decimal or 0x-hex, 0..255.
std::optional<int> ParseKeyCode(std::string_view word) {
  int base = 10;
  // "0x" alone is too short for the prefix and then fails on the 'x' as a decimal digit.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  // At most eight digits, and the loop stops as soon as the value passes 255: "0xff" gives 255,
  // while "256" and "0x100" fail.
  if (word.empty() || word.size() > 8) return std::nullopt;
  int value = 0;
  for (char c : word) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > 255) return std::nullopt;
  }
  return value;
}

// Folds only ASCII capitals; every other byte must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

struct NamedCode {
  const char* name;
  int code;
};

// Several names share a code (return and enter, esc and escape, ctrl and lctrl, shift and lshift,
// alt and lalt); matching ignores ASCII case.
constexpr NamedCode kKeyNames[] = {
    {"a", kKeyA}, {"b", kKeyB}, {"c", kKeyC}, {"d", kKeyD}, {"e", kKeyE}, {"f", kKeyF}, {"g", kKeyG},
    {"h", kKeyH}, {"i", kKeyI}, {"j", kKeyJ}, {"k", kKeyK}, {"l", kKeyL}, {"m", kKeyM}, {"n", kKeyN},
    {"o", kKeyO}, {"p", kKeyP}, {"q", kKeyQ}, {"r", kKeyR}, {"s", kKeyS}, {"t", kKeyT}, {"u", kKeyU},
    {"v", kKeyV}, {"w", kKeyW}, {"x", kKeyX}, {"y", kKeyY}, {"z", kKeyZ},
    {"f1", kKeyF1}, {"f2", kKeyF2}, {"f3", kKeyF3}, {"f4", kKeyF4}, {"f5", kKeyF5}, {"f6", kKeyF6},
    {"f7", kKeyF7}, {"f8", kKeyF8}, {"f9", kKeyF9}, {"f10", kKeyF10}, {"f11", kKeyF11}, {"f12", kKeyF12},
    {"return", kKeyReturn}, {"enter", kKeyReturn}, {"space", kKeySpace}, {"escape", kKeyEscape},
    {"esc", kKeyEscape}, {"tab", kKeyTab}, {"backspace", kKeyBackspace}, {"up", kKeyUp},
    {"down", kKeyDown}, {"left", kKeyLeft}, {"right", kKeyRight}, {"pageup", kKeyPageUp},
    {"pagedown", kKeyPageDown}, {"home", kKeyHome}, {"end", kKeyEnd}, {"insert", kKeyInsert},
    {"delete", kKeyDelete}, {"ctrl", kKeyLeftControl}, {"lctrl", kKeyLeftControl},
    {"rctrl", kKeyRightControl}, {"shift", kKeyLeftShift}, {"lshift", kKeyLeftShift},
    {"rshift", kKeyRightShift}, {"alt", kKeyLeftAlt}, {"lalt", kKeyLeftAlt}, {"ralt", kKeyRightAlt},
};

constexpr NamedCode kPadNames[] = {
    {"a", kPadA}, {"b", kPadB}, {"x", kPadX}, {"y", kPadY}, {"back", kPadBack}, {"start", kPadStart},
    {"guide", kPadGuide}, {"leftshoulder", kPadLeftShoulder}, {"rightshoulder", kPadRightShoulder},
    {"dpup", kPadDpadUp}, {"dpdown", kPadDpadDown}, {"dpleft", kPadDpadLeft}, {"dpright", kPadDpadRight},
};

template <size_t N>
std::optional<int> FindName(const NamedCode (&table)[N], std::string_view word) {
  for (const NamedCode& entry : table) {
    if (SameName(word, entry.name)) return entry.code;
  }
  return std::nullopt;
}

constexpr uint8_t kDigitKeys[10] = {kKey0, kKey1, kKey2, kKey3, kKey4, kKey5, kKey6, kKey7, kKey8, kKey9};

// A key: one of the names, or a code. A single digit names the digit key (codes below 10 are
// written in 0x-hex).
std::optional<int> ParseKey(std::string_view word) {
  // "1" is the 1 key, not code 1; longer words starting with a digit, such as "30" or "0x1e", are
  // codes and never fall back to the names.
  if (word.size() == 1 && word[0] >= '0' && word[0] <= '9') return kDigitKeys[word[0] - '0'];
  if (!word.empty() && word[0] >= '0' && word[0] <= '9') return ParseKeyCode(word);
  return FindName(kKeyNames, word);
}

// Unlike key and pad names, button names are matched case-sensitively.
std::optional<int> ParseButton(std::string_view word) {
  if (word == "left") return kMouseLeft;
  if (word == "right") return kMouseRight;
  if (word == "middle") return kMouseMiddle;
  return std::nullopt;
}

// True when the bytes are well-formed UTF-8.
bool ValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Sequence length from the lead byte: 0 for a continuation byte or any byte from 0xF8 up.
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Lead bytes 0xC0 and 0xC1 are refused, and a sequence may not run past the end; each byte
    // after the lead must have the 10xxxxxx form.
    if (length == 0 || (length > 1 && c < 0xC2) || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Parses one comment-free, non-empty line into events; returns an error message or "".
std::string ParseLine(std::string_view line, std::vector<InputEvent>& out) {
  std::string_view rest;
  std::string_view frameWord = NextWord(line, rest);
  std::optional<int64_t> frame = ParseDecimal(frameWord, kMaxEventFrame);
  // ParseDecimal accepts a sign, so it is refused here: "+5" and "-0" are not frame numbers.
  if (!frame || frameWord[0] == '-' || frameWord[0] == '+') {
    return "frame number expected (0 to " + std::to_string(kMaxEventFrame) + "), got \"" + std::string(frameWord) + "\"";
  }
  std::string_view verb = NextWord(rest, rest);
  InputEvent event;
  event.frame = static_cast<int>(*frame);

  // The text runs to the end of the line, inner blanks included; only the blanks around it are
  // trimmed.
  if (verb == "text" || verb == "compose") {
    // Text of the input method, taken as written (UTF-8); a composition may be empty (ended).
    std::string_view argument = Trim(rest);
    if (verb == "text" && argument.empty()) return "text: text expected";
    if (!ValidUtf8(argument)) return std::string(verb) + ": text is not UTF-8";
    event.kind = verb == "text" ? InputEventKind::Text : InputEventKind::Compose;
    event.text = std::string(argument);
    out.push_back(std::move(event));
    return "";
  }
  if (verb == "close") {
    if (!Trim(rest).empty()) return "close: no arguments expected";
    event.kind = InputEventKind::Close;
    out.push_back(std::move(event));
    return "";
  }
  // A dropped path is kept as its bytes, unchecked; menu text is turned into Shift-JIS here, so
  // ChooseMenuItem compares it in the menu's encoding.
  if (verb == "drop" || verb == "menu") {
    std::string_view argument = Trim(rest);
    if (argument.empty()) return std::string(verb) + ": text expected";
    if (verb == "drop") {
      event.kind = InputEventKind::Drop;
      event.text = std::string(argument);
    } else {
      std::optional<std::string> sjis = Utf8ToSjis(std::string(argument));
      if (!sjis) return "menu: text is not UTF-8 with a Shift-JIS form";
      event.kind = InputEventKind::Menu;
      event.text = std::move(*sjis);
    }
    out.push_back(std::move(event));
    return "";
  }

  std::vector<std::string_view> args = Words(rest);
  auto coordinate = [](std::string_view word) { return ParseDecimal(word, kMaxCoordinate); };

  // "10 click 5 6 right" gives a Move to (5, 6) on frame 10, a right Press on 11 and a Release on
  // 12; the press and release carry the same coordinates.
  if (verb == "move" || verb == "click") {
    size_t maxArgs = verb == "move" ? 2 : 3;
    if (args.size() < 2 || args.size() > maxArgs) {
      return verb == "move" ? "move: X Y expected" : "click: X Y [left|right|middle] expected";
    }
    std::optional<int64_t> x = coordinate(args[0]);
    std::optional<int64_t> y = coordinate(args[1]);
    if (!x || !y) return std::string(verb) + ": coordinates must be integers within +-1000000";
    event.kind = InputEventKind::Move;
    event.x = static_cast<int>(*x);
    event.y = static_cast<int>(*y);
    if (verb == "move") {
      out.push_back(event);
      return "";
    }
    // Without a third word the button is left.
    std::optional<int> button = args.size() == 3 ? ParseButton(args[2]) : std::optional<int>(kMouseLeft);
    if (!button) return "click: button must be left, right or middle";
    out.push_back(event);
    InputEvent press = event;
    press.kind = InputEventKind::Press;
    press.frame = event.frame + 1;
    press.button = *button;
    out.push_back(press);
    InputEvent release = press;
    release.kind = InputEventKind::Release;
    release.frame = event.frame + 2;
    out.push_back(release);
    return "";
  }

  // Press and release leave the pointer where it is.
  if (verb == "press" || verb == "release") {
    if (args.size() != 1) return std::string(verb) + ": left, right or middle expected";
    std::optional<int> button = ParseButton(args[0]);
    if (!button) return std::string(verb) + ": button must be left, right or middle";
    event.kind = verb == "press" ? InputEventKind::Press : InputEventKind::Release;
    event.button = *button;
    out.push_back(event);
    return "";
  }

  if (verb == "wheel") {
    if (args.size() != 1) return "wheel: notch count expected";
    // A sign is allowed, so the notch count can be negative.
    std::optional<int64_t> notches = ParseDecimal(args[0], kMaxWheel);
    if (!notches) return "wheel: notch count must be an integer within +-10000";
    event.kind = InputEventKind::Wheel;
    event.wheel = static_cast<int>(*notches);
    out.push_back(event);
    return "";
  }

  if (verb == "key" || verb == "pad") {
    const bool key = verb == "key";
    if (args.empty() || args.size() > 2) return key ? "key: KEY [down|up] expected" : "pad: BUTTON [down|up] expected";
    if (key) {
      std::optional<int> code = ParseKey(args[0]);
      // A word starting with a digit went to ParseKeyCode, so its failure is a range or format
      // error rather than an unknown name.
      if (!code && args[0][0] >= '0' && args[0][0] <= '9') return "key: code must be 0 to 255, decimal or 0x-hex";
      if (!code) return "key: unknown key \"" + std::string(args[0]) + "\" (a name, or a code 0 to 255, decimal or 0x-hex)";
      event.key = *code;
    } else {
      std::optional<int> button = FindName(kPadNames, args[0]);
      if (!button) return "pad: unknown button \"" + std::string(args[0]) + "\"";
      event.padButton = *button;
    }
    const InputEventKind down = key ? InputEventKind::KeyDown : InputEventKind::PadDown;
    const InputEventKind up = key ? InputEventKind::KeyUp : InputEventKind::PadUp;
    // With down or up the event is a single edge; without it, "30 key a" taps the key: KeyDown on
    // 30 and KeyUp on 31.
    if (args.size() == 2) {
      if (args[1] != "down" && args[1] != "up") return std::string(verb) + ": down or up expected after the " + (key ? "key" : "button");
      event.kind = args[1] == "down" ? down : up;
      out.push_back(event);
      return "";
    }
    event.kind = down;
    out.push_back(event);
    event.kind = up;
    event.frame += 1;
    out.push_back(event);
    return "";
  }

  // An empty verb means the line held only a frame number.
  if (verb.empty()) return "event expected after the frame number";
  return "unknown event \"" + std::string(verb) + "\"";
}

}  // namespace

InputScript ParseInputEvents(const std::string& text) {
  InputScript script;
  std::string_view all = text;
  int lineNumber = 0;
  // Splits on '\n'; a last line without a newline is still read, and a trailing newline adds no
  // empty line.
  while (!all.empty()) {
    size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
    // Counted before blank and comment lines are skipped, so errors name the line of the text.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(StripComment(line));
    if (line.empty()) continue;
    std::string error = ParseLine(line, script.events);
    if (!error.empty()) {
      // Events of earlier lines are dropped, and ok is set only after every line has parsed.
      script.events.clear();
      script.error = "line " + std::to_string(lineNumber) + ": " + error;
      return script;
    }
  }
  // Stable, so a click's press and release fall among the events of their own frames while events
  // of one frame keep the order they were produced in.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  script.ok = true;
  return script;
}

}  // namespace tova::platform
