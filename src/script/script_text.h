// Text helpers for Shift-JIS script text: letter case, case-free comparison and searches that
// never match inside a double-byte character (its second byte may look like "@", "\" or a letter).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tova::sjis {

// True for the first byte of a double-byte Shift-JIS character.
inline bool IsSjisLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Byte length of the character starting at text[i] (1 or 2; 1 at the last byte).
inline size_t CharLength(std::string_view text, size_t i) {
  return (IsSjisLead(static_cast<uint8_t>(text[i])) && i + 1 < text.size()) ? 2 : 1;
}

// Upper-cases the single-byte letters a..z; double-byte characters are left alone.
std::string UpperCase(std::string_view text);
void UpperCaseInPlace(std::string& text);

// Equality ignoring the case of single-byte letters.
bool SameText(std::string_view a, std::string_view b);

// Position of the first occurrence of needle that starts on a character boundary at or after
// from; std::string_view::npos when there is none.
size_t FindText(std::string_view text, std::string_view needle, size_t from = 0);

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The text without any of the given single-byte characters (blanks and tabs, usually).
std::string RemoveBytes(std::string_view text, std::string_view bytes);

// Drops leading blanks and tabs.
std::string_view TrimLeadingBlanks(std::string_view text);

// Cuts the text at the first ";;" and at the first "//", wherever they stand.
std::string_view CutComments(std::string_view text);

}  // namespace tova::sjis
