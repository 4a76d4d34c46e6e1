/*
 * Maps variable ids onto the Variables arrays by testing them against the class bases in ascending
 * order. ReadClass serves both readers, which differ only in what an id at or above kVarLiteral
 * means: ReadVariable draws a random number, ReadOperand gives a literal. WriteVariable narrows
 * each value to its class's storage, and ClearGameVariables resets the per-game classes.
 */
#include "script/variable_access.h"

#include <algorithm>

#include "app/engine.h"
#include "script/script_error.h"

namespace tova {

namespace {

// ReadVariable accepts k = id - 55100 from 1 up to this limit, so the highest random id is 57000.
constexpr int32_t kRandomLimit = 1900;   // Q1..Q1900
constexpr int32_t kLiteralLimit = 9999;  // literal operands 0..9999

void ReportRange(Engine& engine) { ReportScriptError(engine, kScriptErrorRun, "変数範囲外エラー"); }

// The value of a variable id below 55100; false for ids outside the classes.
bool ReadClass(const Variables& vars, int32_t id, int32_t& value) {
  if (id < 0) return false;
  // The class is the first base the id lies below: id 53012 passes every test up to kVarS, stops
  // at kVarL and reads s[12].
  if (id < kVarB) value = vars.v[id];
  else if (id < kVarF) value = vars.b[id - kVarB];
  else if (id < kVarE) value = vars.f[static_cast<size_t>(id - kVarF)] ? 1 : 0;
  else if (id < kVarE + 1000) value = vars.e[static_cast<size_t>(id - kVarE)] ? 1 : 0;
  else if (id < kVarR) value = vars.d[id - kVarD];
  else if (id < kVarS) value = vars.r[id - kVarR];
  else if (id < kVarL) value = vars.s[id - kVarS];
  else if (id < kVarG) value = vars.l[id - kVarL];
  else if (id < kVarLiteral) value = vars.g[id - kVarG];
  else return false;
  return true;
}

}  // namespace

int32_t ReadVariable(Engine& engine, int32_t id) {
  int32_t value = 0;
  if (ReadClass(engine.vars, id, value)) return value;
  int32_t k = id - kVarLiteral;
  // k starts at 1 so the modulus is never zero: id 55106 gives Next() % 6, while id 55100 is
  // reported here although ReadOperand reads it as 0.
  if (k >= 1 && k <= kRandomLimit) return engine.random.Next() % k;
  ReportRange(engine);
  return 0;
}

int32_t ReadOperand(Engine& engine, int32_t id) {
  int32_t value = 0;
  if (ReadClass(engine.vars, id, value)) return value;
  int32_t k = id - kVarLiteral;
  // Here k = 0 is valid: id 55100 is the literal 0 and id 65099 the literal 9999.
  if (k >= 0 && k <= kLiteralLimit) return k;
  ReportRange(engine);
  return 0;
}

bool WriteVariable(Engine& engine, int32_t id, int32_t value) {
  Variables& vars = engine.vars;
  if (id < 0 || id >= kVarLiteral) {
    ReportRange(engine);
    // The true result tells the caller that nothing was stored.
    return true;
  }
  if (id < kVarB) vars.v[id] = static_cast<int16_t>(value);
  else if (id < kVarF) vars.b[id - kVarB] = static_cast<uint8_t>(value);
  else if (id < kVarE) vars.f[static_cast<size_t>(id - kVarF)] = value != 0;
  else if (id < kVarE + 1000) {
    if (value != 0) vars.e[static_cast<size_t>(id - kVarE)] = true;
  }
  else if (id < kVarR) vars.d[id - kVarD] = value;
  else if (id < kVarS) vars.r[id - kVarR] = value;
  else if (id < kVarL) vars.s[id - kVarS] = value;
  else if (id < kVarG) vars.l[id - kVarL] = static_cast<int16_t>(value);
  else vars.g[id - kVarG] = value;
  return false;
}

void ClearGameVariables(Variables& vars) {
  std::fill(std::begin(vars.v), std::end(vars.v), 0);
  // Only B0..B19999 are cleared; the strings, like E, G and B20000..B29999, keep their values.
  std::fill(vars.b, vars.b + 20000, 0);
  vars.f.reset();
  std::fill(std::begin(vars.d), std::end(vars.d), 0);
  std::fill(std::begin(vars.r), std::end(vars.r), 0);
  std::fill(std::begin(vars.s), std::end(vars.s), 0);
  std::fill(std::begin(vars.l), std::end(vars.l), 0);
}

}  // namespace tova
