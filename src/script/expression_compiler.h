// Compiles expression source text (conditions and assignments) into expression byte code.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tova {

// Receives a compile error message (UTF-8).
using CompileReport = std::function<void(const std::string& message)>;

// Appends the code of the expression at the start of text to out, always ending with the end
// byte. Reading stops at the end of the text or at the first "@", "!" or ")"; the text is
// upper-cased and cut at ";;" and "//" first. A variable number outside its class's range is
// reported ("変数範囲外 V12000") and written unchanged; so is a decimal constant beyond 32 bits
// ("数値が32ビットを超えた", its low 32 bits are written). Brackets (indexed variables) are not
// supported: they are reported ("式がおかしい") and the result is false, meaning the code does
// not say what the source says and the caller must not use it.
bool CompileExpression(std::string_view text, std::vector<uint8_t>& out, const CompileReport& report);

}  // namespace tova
