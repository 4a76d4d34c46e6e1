// Walking Shift-JIS message text: which bytes start a two-byte character, and the code of the
// character at a position.
#pragma once
#include <cstdint>
#include <string_view>

namespace tova {

// A lead byte of a two-byte character, as the message text counts them.
constexpr bool IsSjisLead(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF); }

// Length in bytes of the character starting at index i (1 or 2; 1 for a lead byte that is the
// last byte of the text).
inline int SjisCharLength(std::string_view text, size_t i) {
  return (IsSjisLead(static_cast<uint8_t>(text[i])) && i + 1 < text.size()) ? 2 : 1;
}

// The character code at index i: lead * 256 + trail for a two-byte character, else the byte.
inline uint32_t SjisCodeAt(std::string_view text, size_t i) {
  uint8_t lead = static_cast<uint8_t>(text[i]);
  if (SjisCharLength(text, i) == 2) return lead * 256u + static_cast<uint8_t>(text[i + 1]);
  return lead;
}

}  // namespace tova
