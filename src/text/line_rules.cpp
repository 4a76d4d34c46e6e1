/*
 * Holds two fixed code tables for line breaking, 36 codes that may not begin a line and 4 opening
 * brackets, and answers membership by a linear search through each. The message-text layout calls
 * both for every placed character.
 */
#include "text/line_rules.h"

#include <algorithm>
#include <array>

namespace tova {

namespace {

constexpr std::array<uint16_t, 36> kLineStartForbidden = {
    0x8141, 0x8142, 0x8145, 0x8148, 0x8149, 0x8158, 0x815B, 0x815C, 0x8160, 0x8163, 0x8176, 0x8178,
    0x817A, 0x817C, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385, 0x8387, 0x838E,
    0x8395, 0x8396, 0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3, 0x82E5, 0x82EC,
};

constexpr std::array<uint16_t, 4> kOpeningBrackets = {0x8175, 0x8177, 0x8169, 0x8179};

}  // namespace

bool IsLineStartForbidden(uint32_t code) {
  // A code above 0xFFFF can never match, because the tables hold 16-bit values.
  return std::find(kLineStartForbidden.begin(), kLineStartForbidden.end(), code) != kLineStartForbidden.end();
}

bool IsOpeningBracket(uint32_t code) {
  return std::find(kOpeningBrackets.begin(), kOpeningBrackets.end(), code) != kOpeningBrackets.end();
}

}  // namespace tova
