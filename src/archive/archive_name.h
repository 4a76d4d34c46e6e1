// Names of archive entries, scripts and pictures are compared without regard to letter case.
#pragma once
#include <string>
#include <string_view>

namespace tova {

// Upper-cases the ASCII letters of a Shift-JIS name. The second byte of a double-byte character
// is left alone even when it falls in the range of a lower-case ASCII letter.
std::string UpperName(std::string_view sjis);

// True for the first byte of a Shift-JIS double-byte character.
inline bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace tova
