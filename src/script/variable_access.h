// Reading and writing the numbered variables by id.
#pragma once
#include <cstdint>

namespace tova {

struct Engine;
struct Variables;

// The value of a variable (bits as 0 or 1, bytes unsigned, 16-bit classes sign-extended). Ids
// 55101..57000 (Q1..Q1900) give a random number below id - 55100. Any other id reports
// "変数範囲外エラー" and gives 0.
int32_t ReadVariable(Engine& engine, int32_t id);

// A command operand: like ReadVariable for variable ids; 55100 + k (k up to 9999) is the
// literal number k. Other ids report "変数範囲外エラー" and give 0.
int32_t ReadOperand(Engine& engine, int32_t id);

// Stores a value as the variable's class keeps it (low 16 bits for V and L, low 8 bits for B,
// nonzero sets and zero clears an F flag, nonzero sets an E flag and zero leaves it). True when
// the id cannot be written (reported as "変数範囲外エラー").
bool WriteVariable(Engine& engine, int32_t id, int32_t value);

// GAMEINIT's clearing: V, B0..B19999, F, D, R, S and L become 0; E, G and B20000..B29999 stay.
void ClearGameVariables(Variables& vars);

}  // namespace tova
