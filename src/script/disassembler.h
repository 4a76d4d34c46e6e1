// Turns compiled records back into readable lines, for authors checking what a script compiled to.
#pragma once
#include <string>
#include <vector>

#include "script/compiled_script.h"

namespace tova {

// One line per record: offset, 1-based source line, operation code, name and decoded operands
// (texts quoted). Damaged framing ends the listing with a line saying so. Texts stay Shift-JIS.
std::vector<std::string> DisassembleCode(const CompiledScript& script);

// An expression's code as source-like text ("V1 = V2 + 3").
std::string DisassembleExpression(const uint8_t* code, size_t end, size_t& pos);

// A variable id as the source names it ("V12", "S800", "Q5"; literals as their number).
std::string VariableName(int id);

}  // namespace tova
