// Keyboard codes as the engine's tables use them: the DirectInput key codes (the PC keyboard's
// set-1 scan codes, extended keys with bit 7 set), which index the 256-key state array. The
// backends translate their own key identifiers through the table in keymap.cpp.
#pragma once
#include <cstdint>

namespace tova::platform {

// Main block.
constexpr uint8_t kKeyEscape = 0x01;
// Digits 1 to 9 run in order, so digit d has code d + 1 (kKey5 is 0x06). The 0 key comes after 9
// at 0x0B, so it needs its own case.
constexpr uint8_t kKey1 = 0x02;
constexpr uint8_t kKey2 = 0x03;
constexpr uint8_t kKey3 = 0x04;
constexpr uint8_t kKey4 = 0x05;
constexpr uint8_t kKey5 = 0x06;
constexpr uint8_t kKey6 = 0x07;
constexpr uint8_t kKey7 = 0x08;
constexpr uint8_t kKey8 = 0x09;
constexpr uint8_t kKey9 = 0x0A;
constexpr uint8_t kKey0 = 0x0B;
constexpr uint8_t kKeyMinus = 0x0C;
constexpr uint8_t kKeyEquals = 0x0D;
constexpr uint8_t kKeyBackspace = 0x0E;
constexpr uint8_t kKeyTab = 0x0F;
// Letters follow the keyboard rows, not the alphabet: Q to P are 0x10 to 0x19, A to L are 0x1E to
// 0x26, and Z to M are 0x2C to 0x32.
constexpr uint8_t kKeyQ = 0x10;
constexpr uint8_t kKeyW = 0x11;
constexpr uint8_t kKeyE = 0x12;
constexpr uint8_t kKeyR = 0x13;
constexpr uint8_t kKeyT = 0x14;
constexpr uint8_t kKeyY = 0x15;
constexpr uint8_t kKeyU = 0x16;
constexpr uint8_t kKeyI = 0x17;
constexpr uint8_t kKeyO = 0x18;
constexpr uint8_t kKeyP = 0x19;
constexpr uint8_t kKeyLeftBracket = 0x1A;
constexpr uint8_t kKeyRightBracket = 0x1B;
constexpr uint8_t kKeyReturn = 0x1C;
// Setting bit 7 on 0x1D gives 0x9D, kKeyRightControl. Alt (0x38, 0xB8) and Return with Numpad
// Enter (0x1C, 0x9C) pair the same way.
constexpr uint8_t kKeyLeftControl = 0x1D;
constexpr uint8_t kKeyA = 0x1E;
constexpr uint8_t kKeyS = 0x1F;
constexpr uint8_t kKeyD = 0x20;
constexpr uint8_t kKeyF = 0x21;
constexpr uint8_t kKeyG = 0x22;
constexpr uint8_t kKeyH = 0x23;
constexpr uint8_t kKeyJ = 0x24;
constexpr uint8_t kKeyK = 0x25;
constexpr uint8_t kKeyL = 0x26;
constexpr uint8_t kKeySemicolon = 0x27;
constexpr uint8_t kKeyApostrophe = 0x28;
constexpr uint8_t kKeyGrave = 0x29;  // also Hankaku/Zenkaku on a Japanese keyboard
constexpr uint8_t kKeyLeftShift = 0x2A;
constexpr uint8_t kKeyBackslash = 0x2B;
constexpr uint8_t kKeyZ = 0x2C;
constexpr uint8_t kKeyX = 0x2D;
constexpr uint8_t kKeyC = 0x2E;
constexpr uint8_t kKeyV = 0x2F;
constexpr uint8_t kKeyB = 0x30;
constexpr uint8_t kKeyN = 0x31;
constexpr uint8_t kKeyM = 0x32;
constexpr uint8_t kKeyComma = 0x33;
constexpr uint8_t kKeyPeriod = 0x34;
constexpr uint8_t kKeySlash = 0x35;
constexpr uint8_t kKeyRightShift = 0x36;
constexpr uint8_t kKeyNumpadMultiply = 0x37;
constexpr uint8_t kKeyLeftAlt = 0x38;
constexpr uint8_t kKeySpace = 0x39;
constexpr uint8_t kKeyCapsLock = 0x3A;
// F1 to F10 are consecutive (0x3B to 0x44), but F11 and F12 sit at 0x57 and 0x58 and F13 to F15 at
// 0x64 to 0x66. Adding to kKeyF1 therefore works only up to F10.
constexpr uint8_t kKeyF1 = 0x3B;
constexpr uint8_t kKeyF2 = 0x3C;
constexpr uint8_t kKeyF3 = 0x3D;
constexpr uint8_t kKeyF4 = 0x3E;
constexpr uint8_t kKeyF5 = 0x3F;
constexpr uint8_t kKeyF6 = 0x40;
constexpr uint8_t kKeyF7 = 0x41;
constexpr uint8_t kKeyF8 = 0x42;
constexpr uint8_t kKeyF9 = 0x43;
constexpr uint8_t kKeyF10 = 0x44;
constexpr uint8_t kKeyNumLock = 0x45;
constexpr uint8_t kKeyScrollLock = 0x46;
// Keypad digits follow their position in the keypad, not their value: 7 8 9 are 0x47 to 0x49, 4 5
// 6 are 0x4B to 0x4D, and 1 2 3 are 0x4F to 0x51, with Minus and Plus between the rows.
constexpr uint8_t kKeyNumpad7 = 0x47;
constexpr uint8_t kKeyNumpad8 = 0x48;
constexpr uint8_t kKeyNumpad9 = 0x49;
constexpr uint8_t kKeyNumpadMinus = 0x4A;
constexpr uint8_t kKeyNumpad4 = 0x4B;
constexpr uint8_t kKeyNumpad5 = 0x4C;
constexpr uint8_t kKeyNumpad6 = 0x4D;
constexpr uint8_t kKeyNumpadPlus = 0x4E;
constexpr uint8_t kKeyNumpad1 = 0x4F;
constexpr uint8_t kKeyNumpad2 = 0x50;
constexpr uint8_t kKeyNumpad3 = 0x51;
constexpr uint8_t kKeyNumpad0 = 0x52;
constexpr uint8_t kKeyNumpadPeriod = 0x53;
// Codes 0x54 and 0x55 are not assigned here, and neither are 0x59 to 0x63.
constexpr uint8_t kKeyNonUsBackslash = 0x56;  // the extra key beside left Shift (ISO keyboards)
constexpr uint8_t kKeyF11 = 0x57;
constexpr uint8_t kKeyF12 = 0x58;
constexpr uint8_t kKeyF13 = 0x64;
constexpr uint8_t kKeyF14 = 0x65;
constexpr uint8_t kKeyF15 = 0x66;
// Japanese keyboard.
constexpr uint8_t kKeyKana = 0x70;       // Katakana/Hiragana
constexpr uint8_t kKeyRo = 0x73;         // the "ろ" key, also Brazilian "/"
constexpr uint8_t kKeyConvert = 0x79;    // Henkan
constexpr uint8_t kKeyNoConvert = 0x7B;  // Muhenkan
constexpr uint8_t kKeyYen = 0x7D;
constexpr uint8_t kKeyNumpadEquals = 0x8D;
// Extended keys.
constexpr uint8_t kKeyPreviousTrack = 0x90;
constexpr uint8_t kKeyNextTrack = 0x99;
constexpr uint8_t kKeyNumpadEnter = 0x9C;
constexpr uint8_t kKeyRightControl = 0x9D;
constexpr uint8_t kKeyMute = 0xA0;
constexpr uint8_t kKeyPlayPause = 0xA2;
constexpr uint8_t kKeyMediaStop = 0xA4;
constexpr uint8_t kKeyVolumeDown = 0xAE;
constexpr uint8_t kKeyVolumeUp = 0xB0;
constexpr uint8_t kKeyNumpadComma = 0xB3;
// Divide is Slash (0x35) with bit 7 set, and PrintScreen is Numpad Multiply (0x37) with bit 7 set.
constexpr uint8_t kKeyNumpadDivide = 0xB5;
constexpr uint8_t kKeyPrintScreen = 0xB7;
constexpr uint8_t kKeyRightAlt = 0xB8;
constexpr uint8_t kKeyPause = 0xC5;
constexpr uint8_t kKeyHome = 0xC7;
// Up is Numpad 8 (0x48) with bit 7 set. The other navigation keys pair the same way with the
// keypad key in their position: Home 0xC7 with Numpad 7, Left 0xCB with Numpad 4, and Delete 0xD3
// with Numpad Period.
constexpr uint8_t kKeyUp = 0xC8;
constexpr uint8_t kKeyPageUp = 0xC9;
constexpr uint8_t kKeyLeft = 0xCB;
constexpr uint8_t kKeyRight = 0xCD;
constexpr uint8_t kKeyEnd = 0xCF;
constexpr uint8_t kKeyDown = 0xD0;
constexpr uint8_t kKeyPageDown = 0xD1;
constexpr uint8_t kKeyInsert = 0xD2;
constexpr uint8_t kKeyDelete = 0xD3;
constexpr uint8_t kKeyLeftWindows = 0xDB;
constexpr uint8_t kKeyRightWindows = 0xDC;
constexpr uint8_t kKeyApplication = 0xDD;
constexpr uint8_t kKeyPower = 0xDE;

// The DirectInput code of an SDL scan code (an SDL_Scancode value); 0 when the key has none.
uint8_t KeyCodeFromScancode(int sdlScancode);

}  // namespace tova::platform
