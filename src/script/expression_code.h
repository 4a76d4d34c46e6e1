// Expression byte code. A variable is its 16-bit id written high byte first (the high byte is
// at most 234); every other token is one byte from 235 up, constants followed by their value.
#pragma once
#include <cstdint>

namespace tova {

constexpr uint8_t kExprMaxIdHigh = 234;
constexpr uint16_t kExprMaxId = 0xEAFF;   // largest id the code can carry
constexpr uint8_t kExprConst8 = 235;      // + 1 byte, 0..255
constexpr uint8_t kExprConst16 = 236;     // + signed 16-bit, little-endian
constexpr uint8_t kExprConst32 = 237;     // + signed 32-bit, little-endian
constexpr uint8_t kExprAdd = 238;
constexpr uint8_t kExprSub = 239;
constexpr uint8_t kExprMul = 240;
constexpr uint8_t kExprDiv = 241;
constexpr uint8_t kExprBitAnd = 242;      // understood, never compiled
constexpr uint8_t kExprBitOr = 243;       // understood, never compiled
constexpr uint8_t kExprRem = 244;
constexpr uint8_t kExprEq = 245;          // equal, or assignment in an assignment
constexpr uint8_t kExprNe = 246;
constexpr uint8_t kExprGt = 247;
constexpr uint8_t kExprGe = 248;
constexpr uint8_t kExprLt = 249;
constexpr uint8_t kExprLe = 250;
constexpr uint8_t kExprAnd = 251;
constexpr uint8_t kExprOr = 252;
constexpr uint8_t kExprOpenBracket = 253;   // not compiled; ignored when met
constexpr uint8_t kExprCloseBracket = 254;  // not compiled; ignored when met
constexpr uint8_t kExprEnd = 255;

}  // namespace tova
