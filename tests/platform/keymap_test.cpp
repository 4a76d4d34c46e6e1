/*
 * Checks KeyCodeFromScancode, which maps SDL scancodes to the one-byte key codes that the engine's
 * input uses. A table of sample keys fixes their codes. Whole groups of letters, digits, function
 * keys, keypad keys and the left and right modifiers must each give a non-zero code that no other
 * key in the groups shares. Unknown, negative and too-large scancodes give 0.
 */
#include "platform/keymap.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>

namespace tova::platform {
namespace {

TEST(KeyMap, SampleScancodesGiveDirectInputCodes) {
  struct Case {
    SDL_Scancode scancode;
    uint8_t code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01},   {SDL_SCANCODE_1, 0x02},        {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},     {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_W, 0x11},        {SDL_SCANCODE_R, 0x13},        {SDL_SCANCODE_RETURN, 0x1C},
      {SDL_SCANCODE_LCTRL, 0x1D},    {SDL_SCANCODE_A, 0x1E},        {SDL_SCANCODE_S, 0x1F},
      {SDL_SCANCODE_L, 0x26},        {SDL_SCANCODE_LSHIFT, 0x2A},   {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_M, 0x32},        {SDL_SCANCODE_SLASH, 0x35},    {SDL_SCANCODE_RSHIFT, 0x36},
      {SDL_SCANCODE_LALT, 0x38},     {SDL_SCANCODE_SPACE, 0x39},    {SDL_SCANCODE_F1, 0x3B},
      {SDL_SCANCODE_F10, 0x44},      {SDL_SCANCODE_F11, 0x57},      {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_KP_7, 0x47},     {SDL_SCANCODE_KP_0, 0x52},     {SDL_SCANCODE_KP_PERIOD, 0x53},
      {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
      {SDL_SCANCODE_RALT, 0xB8},     {SDL_SCANCODE_HOME, 0xC7},     {SDL_SCANCODE_UP, 0xC8},
      {SDL_SCANCODE_PAGEUP, 0xC9},   {SDL_SCANCODE_LEFT, 0xCB},     {SDL_SCANCODE_RIGHT, 0xCD},
      {SDL_SCANCODE_END, 0xCF},      {SDL_SCANCODE_DOWN, 0xD0},     {SDL_SCANCODE_PAGEDOWN, 0xD1},
      {SDL_SCANCODE_INSERT, 0xD2},   {SDL_SCANCODE_DELETE, 0xD3},   {SDL_SCANCODE_GRAVE, 0x29},
      {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
  };
  for (const Case& c : cases) {
    // The scancode's name in the message shows which key went wrong.
    EXPECT_EQ(KeyCodeFromScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(KeyMap, LettersDigitsFunctionAndKeypadKeysAreAllDistinct) {
  std::set<uint8_t> seen;
  // Fails on a code of 0, which means no code, and on a code already given to another key in these
  // groups.
  auto expectNew = [&](int scancode) {
    uint8_t code = KeyCodeFromScancode(scancode);
    EXPECT_NE(code, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    EXPECT_TRUE(seen.insert(code).second) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  };
  for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_Z; ++s) expectNew(s);
  // SDL numbers the digit scancodes 1 to 9 and then 0, so this range covers all ten.
  for (int s = SDL_SCANCODE_1; s <= SDL_SCANCODE_0; ++s) expectNew(s);
  for (int s = SDL_SCANCODE_F1; s <= SDL_SCANCODE_F12; ++s) expectNew(s);
  for (int s = SDL_SCANCODE_KP_1; s <= SDL_SCANCODE_KP_0; ++s) expectNew(s);
  // Left and right modifiers, and Return against keypad Enter, must stay apart so a script can
  // tell them apart.
  for (int s : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT,
                SDL_SCANCODE_RALT, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
    expectNew(s);
  }
}

TEST(KeyMap, UnknownAndOutOfRangeScancodesHaveNoCode) {
  EXPECT_EQ(KeyCodeFromScancode(SDL_SCANCODE_UNKNOWN), 0);
  // The function takes an int and checks its range, so -1, SDL_NUM_SCANCODES and 100000 give 0
  // instead of reading past its table.
  EXPECT_EQ(KeyCodeFromScancode(-1), 0);
  EXPECT_EQ(KeyCodeFromScancode(SDL_NUM_SCANCODES), 0);
  EXPECT_EQ(KeyCodeFromScancode(100000), 0);
}

}  // namespace
}  // namespace tova::platform
