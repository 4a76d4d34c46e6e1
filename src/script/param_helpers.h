// Parameter helpers: fields of a command's parameter text, numbers and variable references.
// The compiler uses them for command operands; the screens and tables that read the strings of
// data scripts use them for their fields.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tova {

// The n-th field (0-based) after leading blanks and tabs; fields are separated by "," or ":".
// A missing field, or an empty text, gives "".
std::string FieldText(std::string_view text, int n);

// As FieldText, but "_EOL_" for an empty text or a missing field.
std::string FieldTextOrEnd(std::string_view text, int n);

// Number of fields in the text (0 for an empty text).
int FieldCount(std::string_view text);

// ParseNumber(FieldText(text, n)); 0 for a missing field.
int32_t FieldNumber(std::string_view text, int n);

// Decimal, or hexadecimal after "$", with an optional leading "-". Anything that does not start
// with a digit gives 0. Digits are read up to the first character that is not one; no overflow
// check (the value wraps at 32 bits).
int32_t ParseNumber(std::string_view text);

// A variable id: "" gives -1; leading digits give the literal 55100 + n; a class letter and
// digits give that class's id; anything else -1. No range check.
int32_t ParseVariableRef(std::string_view text);

// One byte for a number that may be large: n when n <= 128; otherwise n / 100 + 127 when
// n / 100 <= 128; otherwise 255.
int32_t PackNumber(int32_t n);

}  // namespace tova
