/*
 * Checks ParseInputEvents, which turns an input script into a list of InputEvent records sorted by
 * frame. Each line is a frame number, an event word and its arguments. Shorthand forms such as
 * click, a key without down or up, and a pad button without down or up expand into several events
 * on the following frames. A refused script gives ok false, no events and an error that starts
 * with the line number. The last test runs every file in a folder of malformed scripts, and each
 * one must be refused.
 */
#include "platform/input_events.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/gamepad_map.h"
#include "platform/keymap.h"
#include "platform/platform.h"

namespace tova::platform {
namespace {

// Short alias used by all the tests in this file.
InputScript Parse(const std::string& text) { return ParseInputEvents(text); }

TEST(InputEvents, EveryFormParses) {
  // Covers comment lines, blank lines, trailing comments, a CRLF line end, negative coordinates
  // and a path with spaces.
  InputScript script = Parse(
      "# a comment line\n"
      "0 move 10 -20\n"
      "\n"
      "1 press left   # trailing comment\n"
      "2 release right\n"
      "3 press middle\n"
      "4 wheel -3\n"
      "5 key 0x1C down\n"
      "6 key 28 up\r\n"
      "7 drop /tmp/some dir/s#01.txt\n"
      "8 menu ゲーム終了\n"
      "9 close\n");
  ASSERT_TRUE(script.ok) << script.error;
  // The twelve lines give ten events, because the comment line and the blank line give none.
  ASSERT_EQ(script.events.size(), 10u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].kind, InputEventKind::Move);
  EXPECT_EQ(e[0].x, 10);
  EXPECT_EQ(e[0].y, -20);
  EXPECT_EQ(e[1].kind, InputEventKind::Press);
  EXPECT_EQ(e[1].button, kMouseLeft);
  EXPECT_EQ(e[2].kind, InputEventKind::Release);
  EXPECT_EQ(e[2].button, kMouseRight);
  EXPECT_EQ(e[3].button, kMouseMiddle);
  EXPECT_EQ(e[4].kind, InputEventKind::Wheel);
  EXPECT_EQ(e[4].wheel, -3);
  EXPECT_EQ(e[5].kind, InputEventKind::KeyDown);
  EXPECT_EQ(e[5].key, 0x1C);
  EXPECT_EQ(e[6].kind, InputEventKind::KeyUp);
  EXPECT_EQ(e[6].key, 28);
  EXPECT_EQ(e[7].kind, InputEventKind::Drop);
  // The drop text runs to the end of the line, keeping its inner spaces.
  EXPECT_EQ(e[7].text, "/tmp/some dir/s#01.txt");  // '#' inside a word is not a comment
  EXPECT_EQ(e[8].kind, InputEventKind::Menu);
  EXPECT_EQ(e[8].text, "\x83\x51\x81\x5B\x83\x80\x8F\x49\x97\xB9");  // Shift-JIS of the text
  EXPECT_EQ(e[9].kind, InputEventKind::Close);
  // One event per frame, 0 to 9, in the order the lines were written.
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(e[i].frame, static_cast<int>(i));
}

TEST(InputEvents, TextOfTheInputMethodAndTheCloseButton) {
  // Compose and text keep their UTF-8, spaces included. A compose with no words is accepted and
  // gives empty text.
  InputScript script = Parse("1 compose はる\n2 text 春香 😀\n3 compose\n4 close\n");
  ASSERT_TRUE(script.ok) << script.error;
  ASSERT_EQ(script.events.size(), 4u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].kind, InputEventKind::Compose);
  EXPECT_EQ(e[0].text, "はる");
  EXPECT_EQ(e[1].kind, InputEventKind::Text);
  EXPECT_EQ(e[1].text, "春香 😀");  // UTF-8 as typed; the game decides what it takes
  EXPECT_EQ(e[2].kind, InputEventKind::Compose);
  EXPECT_EQ(e[2].text, "");
  EXPECT_EQ(e[3].kind, InputEventKind::Close);
}

TEST(InputEvents, ClickAndKeyTapExpandOverFrames) {
  // A click gives move at F, press at F + 1 and release at F + 2. A key tap gives down at F and up
  // at F + 1. So 3 + 2 + 3 = 8 events.
  InputScript script = Parse("10 click 5 6 right\n20 key 0x39\n30 click 1 2\n");
  ASSERT_TRUE(script.ok) << script.error;
  ASSERT_EQ(script.events.size(), 8u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].frame, 10);
  EXPECT_EQ(e[0].kind, InputEventKind::Move);
  EXPECT_EQ(e[0].x, 5);
  EXPECT_EQ(e[0].y, 6);
  EXPECT_EQ(e[1].frame, 11);
  EXPECT_EQ(e[1].kind, InputEventKind::Press);
  EXPECT_EQ(e[1].button, kMouseRight);
  EXPECT_EQ(e[2].frame, 12);
  EXPECT_EQ(e[2].kind, InputEventKind::Release);
  EXPECT_EQ(e[2].button, kMouseRight);
  EXPECT_EQ(e[3].frame, 20);
  EXPECT_EQ(e[3].kind, InputEventKind::KeyDown);
  EXPECT_EQ(e[4].frame, 21);
  EXPECT_EQ(e[4].kind, InputEventKind::KeyUp);
  // Event 5 is the move at frame 30, and event 6 is the press at frame 31.
  EXPECT_EQ(e[6].kind, InputEventKind::Press);
  EXPECT_EQ(e[6].button, kMouseLeft);  // left by default
}

// Key names in any case stand for their codes; a single digit is the digit key, a longer number
// a code.
TEST(InputEvents, KeyNamesAndPadButtons) {
  struct Case {
    const char* word;
    int code;
  };
  // Shows "10" read as code 10 but "0" and "9" read as digit keys, and "0x01" as a hex code.
  const Case keys[] = {
      {"Return", kKeyReturn}, {"ENTER", kKeyReturn}, {"esc", kKeyEscape}, {"Escape", kKeyEscape},
      {"space", kKeySpace},   {"z", kKeyZ},          {"A", kKeyA},        {"0", kKey0},
      {"1", kKey1},           {"9", kKey9},          {"F1", kKeyF1},      {"f12", kKeyF12},
      {"Up", kKeyUp},         {"pagedown", kKeyPageDown}, {"Delete", kKeyDelete}, {"ctrl", kKeyLeftControl},
      {"LCtrl", kKeyLeftControl}, {"rctrl", kKeyRightControl}, {"shift", kKeyLeftShift},
      {"rshift", kKeyRightShift}, {"alt", kKeyLeftAlt}, {"ralt", kKeyRightAlt}, {"10", 10}, {"0x01", 1},
  };
  for (const Case& c : keys) {
    InputScript script = Parse(std::string("4 key ") + c.word + " down\n");
    ASSERT_TRUE(script.ok) << c.word << ": " << script.error;
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].kind, InputEventKind::KeyDown) << c.word;
    EXPECT_EQ(script.events[0].key, c.code) << c.word;
  }

  // "DpDown" with no direction is a tap: down at 7 and up at 8. "a up" is a single event, so there
  // are 3 events in all.
  InputScript pad = Parse("7 pad DpDown\n9 pad a up\n");
  ASSERT_TRUE(pad.ok) << pad.error;
  ASSERT_EQ(pad.events.size(), 3u);
  EXPECT_EQ(pad.events[0].kind, InputEventKind::PadDown);
  EXPECT_EQ(pad.events[0].padButton, kPadDpadDown);
  EXPECT_EQ(pad.events[1].kind, InputEventKind::PadUp);
  EXPECT_EQ(pad.events[1].frame, 8);
  EXPECT_EQ(pad.events[2].kind, InputEventKind::PadUp);
  EXPECT_EQ(pad.events[2].padButton, kPadA);
}

TEST(InputEvents, EventsAreOrderedByFrameKeepingFileOrderWithinAFrame) {
  // The click at 0 expands to frames 0 to 2, and "key 2" is a tap at 5 and 6. The wheel, also at
  // 5, stays after the key's down because it came later in the file.
  InputScript script = Parse("5 key 2\n3 move 1 1\n5 wheel 1\n0 click 0 0\n");
  ASSERT_TRUE(script.ok) << script.error;
  std::vector<std::pair<int, InputEventKind>> got;
  for (const InputEvent& e : script.events) got.emplace_back(e.frame, e.kind);
  std::vector<std::pair<int, InputEventKind>> expected = {
      {0, InputEventKind::Move}, {1, InputEventKind::Press}, {2, InputEventKind::Release},
      {3, InputEventKind::Move}, {5, InputEventKind::KeyDown}, {5, InputEventKind::Wheel},
      {6, InputEventKind::KeyUp}};
  EXPECT_EQ(got, expected);
}

TEST(InputEvents, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Limits shown here: a frame number must be plain digits below 100000001, coordinates and notch
  // counts have bounds, and key codes run from 0 to 255. Signs, decimals and trailing letters are
  // refused. The argument count is checked before the direction word.
  const Case cases[] = {
      {"move 1 2", "line 1: frame number expected"},
      {"-1 move 1 2", "line 1: frame number expected"},
      {"+1 move 1 2", "line 1: frame number expected"},
      {"100000001 move 1 2", "line 1: frame number expected"},
      {"99999999999999999999 move 1 2", "line 1: frame number expected"},
      {"# ok\n\n3", "line 3: event expected after the frame number"},
      {"1 jump", "line 1: unknown event \"jump\""},
      {"1 move 1", "line 1: move: X Y expected"},
      {"1 move 1 2 3", "line 1: move: X Y expected"},
      {"1 move x 2", "line 1: move: coordinates must be integers"},
      {"1 move 1 2000000", "line 1: move: coordinates must be integers"},
      {"1 click 1 2 up", "line 1: click: button must be left, right or middle"},
      {"1 click 1", "line 1: click: X Y [left|right|middle] expected"},
      {"1 press", "line 1: press: left, right or middle expected"},
      {"1 release both", "line 1: release: button must be left, right or middle"},
      {"1 wheel", "line 1: wheel: notch count expected"},
      {"1 wheel 1.5", "line 1: wheel: notch count must be an integer"},
      {"1 wheel 99999", "line 1: wheel: notch count must be an integer"},
      {"1 key", "line 1: key: KEY [down|up] expected"},
      {"1 key 256", "line 1: key: code must be 0 to 255"},
      {"1 key 0x100", "line 1: key: code must be 0 to 255"},
      {"1 key 0x", "line 1: key: code must be 0 to 255"},
      {"1 key -1", "line 1: key: unknown key \"-1\""},
      {"1 key F13", "line 1: key: unknown key \"F13\""},
      {"1 key Returns", "line 1: key: unknown key \"Returns\""},
      {"1 key 10x", "line 1: key: code must be 0 to 255"},
      {"1 pad", "line 1: pad: BUTTON [down|up] expected"},
      {"1 pad z", "line 1: pad: unknown button \"z\""},
      {"1 pad a sideways", "line 1: pad: down or up expected after the button"},
      {"1 pad a down up", "line 1: pad: BUTTON [down|up] expected"},
      {"1 key 0x1G", "line 1: key: code must be 0 to 255"},
      {"1 key 1 sideways", "line 1: key: down or up expected"},
      {"1 drop", "line 1: drop: text expected"},
      {"1 drop   # only a comment", "line 1: drop: text expected"},
      {"1 menu", "line 1: menu: text expected"},
      {"1 menu \xFF\xFE", "line 1: menu: text is not UTF-8"},
      {"1 menu \xF0\x9F\x98\x80", "line 1: menu: text is not UTF-8"},  // no Shift-JIS form
      {"1 text", "line 1: text: text expected"},
      {"1 text \xE6\x98", "line 1: text: text is not UTF-8"},
      {"1 compose \xC0\x80", "line 1: compose: text is not UTF-8"},
      {"1 close now", "line 1: close: no arguments expected"},
  };
  for (const Case& c : cases) {
    InputScript script = Parse(c.text);
    EXPECT_FALSE(script.ok) << c.text;
    // A refused script keeps none of the lines parsed before the bad one.
    EXPECT_TRUE(script.events.empty()) << c.text;
    // rfind at position 0 checks that the error starts with the expected text, so the message may
    // add more after it.
    EXPECT_EQ(script.error.rfind(c.error, 0), 0u) << c.text << " gave: " << script.error;
  }
}

TEST(InputEvents, LargestFrameStillExpandsWithoutOverflow) {
  // A click on the largest frame number still expands two frames further, so that frame + 2 must
  // fit.
  InputScript script = Parse(std::to_string(kMaxEventFrame) + " click 0 0\n");
  ASSERT_TRUE(script.ok) << script.error;
  EXPECT_EQ(script.events.back().frame, kMaxEventFrame + 2);
}

TEST(InputEvents, EveryMalformedFileIsRefused) {
  // TOVA_SOURCE_DIR is a build-time path to the source tree, so the data folder is found whatever
  // the working directory.
  std::filesystem::path folder = std::filesystem::path(TOVA_SOURCE_DIR) / "tests/data/malformed/input_events";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    auto bytes = ReadWholeFile(entry.path().string());
    ASSERT_TRUE(bytes.has_value()) << entry.path();
    InputScript script = ParseInputEvents(std::string(bytes->begin(), bytes->end()));
    EXPECT_FALSE(script.ok) << entry.path();
    EXPECT_EQ(script.error.rfind("line ", 0), 0u) << entry.path() << ": " << script.error;
    ++files;
  }
  // Guards against an empty or wrongly placed folder letting the loop pass without checking
  // anything.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace tova::platform
