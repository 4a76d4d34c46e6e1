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
// reported ("変数範囲外 V12000") and written unchanged; brackets are reported and left out.
void CompileExpression(std::string_view text, std::vector<uint8_t>& out, const CompileReport& report);

}  // namespace tova
