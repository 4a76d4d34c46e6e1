/*
 * Shift-JIS-aware text helpers. Each walks the text a character at a time with CharLength, so the
 * second byte of a two-byte character is not read as an ASCII letter or separator. Only
 * single-byte a to z are upper-cased or compared without case.
 */
#include "script/script_text.h"

namespace tova::sjis {

void UpperCaseInPlace(std::string& text) {
  for (size_t i = 0; i < text.size();) {
    size_t length = CharLength(text, i);
    // Trail bytes of two-byte characters can fall in a to z, so only single-byte characters
    // change.
    if (length == 1 && text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
    i += length;
  }
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  UpperCaseInPlace(out);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Equal byte length is required first; the walk follows a's characters, so b is compared at a's
  // boundaries.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    size_t length = CharLength(a, i);
    if (length == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else {
      char x = a[i], y = b[i];
      if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
      if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
      if (x != y) return false;
    }
    i += length;
  }
  return true;
}

size_t FindText(std::string_view text, std::string_view needle, size_t from) {
  // An empty needle matches at from itself when from is within the text.
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  for (size_t i = 0; i < text.size();) {
    // Matches are tried only at character starts at or after from.
    if (i >= from && text.size() - i >= needle.size() && text.compare(i, needle.size(), needle) == 0) {
      return i;
    }
    i += CharLength(text, i);
  }
  return std::string_view::npos;
}

std::string RemoveBytes(std::string_view text, std::string_view bytes) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = CharLength(text, i);
    // Two-byte characters are always kept; only single bytes listed in bytes are dropped.
    if (length == 2 || bytes.find(text[i]) == std::string_view::npos) out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i);
}

std::string_view CutComments(std::string_view text) {
  // Cuts at ";;" first, then at "//" in what is left; markers inside two-byte characters are not
  // matched.
  size_t cut = FindText(text, ";;");
  if (cut != std::string_view::npos) text = text.substr(0, cut);
  cut = FindText(text, "//");
  if (cut != std::string_view::npos) text = text.substr(0, cut);
  return text;
}

}  // namespace tova::sjis
