// Evaluating expression byte code: conditions and assignments, strictly left to right.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tova {

struct Engine;

constexpr int kEvalAssign = 0;
constexpr int kEvalCondition = 1;

// Evaluates the code starting at pos, reading no further than end, and leaves pos just after
// the end byte (or at end when the code stops early). Mode kEvalCondition returns the
// condition; kEvalAssign performs the assignment and returns false. At most 256 tokens are read.
bool EvalExpressionAt(Engine& engine, int mode, const uint8_t* code, size_t end, size_t& pos);

// The same at the current position of a script slot, which is moved past the expression.
bool EvalExpression(Engine& engine, int mode, int slot);

}  // namespace tova
