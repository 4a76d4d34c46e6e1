/*
 * Splits a command's parameter text into fields and turns them into numbers, variable ids and
 * packed bytes. FieldText, FieldTextOrEnd and FieldNumber all go through FindField, which trims
 * leading blanks once and counts separators. ParseNumber and ParseVariableRef read digits without
 * range checks.
 */
#include "script/param_helpers.h"

#include "script/script_text.h"
#include "script/variables.h"

namespace tova {

using namespace sjis;

namespace {

// Start and length of field n, or false when the text has fewer fields.
bool FindField(std::string_view text, int n, std::string_view& field) {
  // Only blanks before the first field are trimmed: in "1, 5" field 1 is " 5", which ParseNumber
  // trims again.
  text = TrimLeadingBlanks(text);
  if (text.empty() || n < 0) return false;
  size_t start = 0;
  int index = 0;
  // Letting i reach the size treats the text's end as a last separator, so "a,b" with n 1 gives
  // "b", and a trailing "," gives an empty last field.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',' || text[i] == ':') {
      if (index == n) {
        field = text.substr(start, i - start);
        return true;
      }
      ++index;
      start = i + 1;
    }
  }
  return false;
}

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  // The value < base check rejects A to F in decimal.
  return value < base ? value : -1;
}

}  // namespace

std::string FieldText(std::string_view text, int n) {
  std::string_view field;
  return FindField(text, n, field) ? std::string(field) : std::string();
}

std::string FieldTextOrEnd(std::string_view text, int n) {
  std::string_view field;
  return FindField(text, n, field) ? std::string(field) : std::string("_EOL_");
}

int FieldCount(std::string_view text) {
  text = TrimLeadingBlanks(text);
  if (text.empty()) return 0;
  int count = 1;
  // Counts separators, so "a,,b" gives 3 and an empty field still counts.
  for (char c : text) {
    if (c == ',' || c == ':') ++count;
  }
  return count;
}

int32_t FieldNumber(std::string_view text, int n) { return ParseNumber(FieldText(text, n)); }

int32_t ParseNumber(std::string_view text) {
  text = TrimLeadingBlanks(text);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i >= text.size() || text[i] < '0' || text[i] > '9') {
    return 0;
  }
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  // Negating in unsigned arithmetic keeps the wrap defined: "-$10" gives -16.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t ParseVariableRef(std::string_view text) {
  if (text.empty()) return -1;
  int32_t base;
  size_t i = 1;
  switch (text[0]) {
    case 'V': case 'v': base = kVarV; break;
    case 'B': case 'b': base = kVarB; break;
    case 'F': case 'f': base = kVarF; break;
    case 'E': case 'e': base = kVarE; break;
    case 'D': case 'd': base = kVarD; break;
    case 'R': case 'r': base = kVarR; break;
    case 'S': case 's': base = kVarS; break;
    case 'L': case 'l': base = kVarL; break;
    case 'G': case 'g': base = kVarG; break;
    default:
      // A literal keeps all its digits, so "12" gives kVarLiteral + 12.
      if (text[0] < '0' || text[0] > '9') return -1;
      base = kVarLiteral;
      i = 0;
  }
  uint32_t value = 0;
  // Digits stop at the first non-digit; "V" alone gives the class base itself.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  return static_cast<int32_t>(static_cast<uint32_t>(base) + value);
}

// 5000 gives 50 + 127 = 177; 20000 gives 200, over 128, so 255. Negative n passes unchanged.
int32_t PackNumber(int32_t n) {
  if (n <= 128) return n;
  if (n / 100 <= 128) return n / 100 + 127;
  return 255;
}

}  // namespace tova
