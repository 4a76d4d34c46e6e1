#include "script/expression_compiler.h"

#include "script/expression_code.h"
#include "script/script_text.h"
#include "script/variables.h"

namespace tova {

using namespace sjis;

namespace {

struct VariableClass {
  char letter;
  int32_t base;
  int32_t first;  // smallest number the source may use
  int32_t limit;  // numbers must be below this
};

// The classes an expression may name, with the numbers the compiler accepts.
constexpr VariableClass kClasses[] = {
    {'V', kVarV, 0, 10000}, {'B', kVarB, 0, 30000}, {'F', kVarF, 0, 10000},
    {'E', kVarE, 0, 1000},  {'D', kVarD, 0, 1000},  {'R', kVarR, 0, 1000},
    {'S', kVarS, 0, 1000},  {'L', kVarL, 0, 100},   {'G', kVarG, 0, 100},
    {'Q', kVarLiteral, 1, 1901},
};

const VariableClass* FindClass(char letter) {
  for (const VariableClass& c : kClasses) {
    if (c.letter == letter) return &c;
  }
  return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void EmitConstant(std::vector<uint8_t>& out, uint32_t bits) {
  int32_t value = static_cast<int32_t>(bits);
  if (value >= 0 && value <= 255) {
    out.push_back(kExprConst8);
    out.push_back(static_cast<uint8_t>(value));
  } else if (value >= -32768 && value <= 32767) {
    out.push_back(kExprConst16);
    out.push_back(static_cast<uint8_t>(bits));
    out.push_back(static_cast<uint8_t>(bits >> 8));
  } else {
    out.push_back(kExprConst32);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
  }
}

void EmitVariable(std::vector<uint8_t>& out, uint32_t id) {
  // An out-of-range number may give an id whose high byte would read as another token; such
  // ids become the largest id the code carries, which reads as a range error at run time.
  if (id > kExprMaxId) id = kExprMaxId;
  out.push_back(static_cast<uint8_t>(id >> 8));
  out.push_back(static_cast<uint8_t>(id));
}

}  // namespace

bool CompileExpression(std::string_view source, std::vector<uint8_t>& out, const CompileReport& report) {
  bool usable = true;
  std::string text = UpperCase(CutComments(source));
  size_t i = 0;
  auto next = [&](char c) {
    if (i + 1 < text.size() && text[i + 1] == c) {
      ++i;
      return true;
    }
    return false;
  };
  while (i < text.size()) {
    char c = text[i];
    if (CharLength(text, i) == 2) {  // double-byte characters mean nothing here
      i += 2;
      continue;
    }
    if (c == '@' || c == '!' || c == ')') break;
    if (const VariableClass* cls = FindClass(c)) {
      uint32_t number = 0;
      size_t digits = 0;
      while (digits < 5 && i + 1 < text.size() && IsDigit(text[i + 1])) {
        number = number * 10 + static_cast<uint32_t>(text[++i] - '0');
        ++digits;
      }
      if (static_cast<int32_t>(number) < cls->first || static_cast<int32_t>(number) >= cls->limit) {
        report(std::string("変数範囲外 ") + c + std::to_string(number));
      }
      EmitVariable(out, static_cast<uint32_t>(cls->base) + number);
    } else if (IsDigit(c)) {
      // Decimal constants are signed 32-bit numbers; a larger one is reported and kept as its
      // low 32 bits.
      const size_t start = i;
      uint64_t value = 0;
      bool fits = true;
      for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = (value * 10 + static_cast<uint64_t>(text[i] - '0')) & 0xFFFFFFFFFFull;
        fits = fits && value <= 0x7FFFFFFF;
      }
      if (!fits) report("数値が32ビットを超えた " + text.substr(start, i - start));
      EmitConstant(out, static_cast<uint32_t>(value));
      continue;
    } else if (c == '$') {
      // Hexadecimal constants are bit patterns: up to eight digits.
      const size_t start = i;
      uint32_t value = 0;
      for (++i; i < text.size() && HexValue(text[i]) >= 0; ++i) value = value * 16 + static_cast<uint32_t>(HexValue(text[i]));
      if (i - start - 1 > 8) report("数値が32ビットを超えた " + text.substr(start, i - start));
      EmitConstant(out, value);
      continue;
    } else if (c == '+') {
      out.push_back(kExprAdd);
    } else if (c == '-') {
      out.push_back(kExprSub);
    } else if (c == '*') {
      out.push_back(kExprMul);
    } else if (c == '/') {
      out.push_back(kExprDiv);
    } else if (c == '%') {
      out.push_back(kExprRem);
    } else if (c == '=') {
      out.push_back(next('>') ? kExprGe : next('<') ? kExprLe : kExprEq);
    } else if (c == '<') {
      out.push_back(next('>') ? kExprNe : next('=') ? kExprLe : kExprLt);
    } else if (c == '>') {
      out.push_back(next('=') ? kExprGe : kExprGt);
    } else if (c == '&') {
      next('&');
      out.push_back(kExprAnd);
    } else if (c == '|') {
      next('|');
      out.push_back(kExprOr);
    } else if (c == '[' || c == ']') {
      if (usable) report("式がおかしい");  // indexed access is not supported
      usable = false;
    }
    ++i;  // blanks, "(" and anything else are skipped
  }
  out.push_back(kExprEnd);
  return usable;
}

}  // namespace tova
