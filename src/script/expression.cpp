/*
 * Evaluates expression byte code one token at a time, strictly left to right with no operator
 * precedence, either as a condition or as an assignment. EvalExpressionAt builds a running left
 * value until a comparison token appears, then a running right value. And/Or tokens test the
 * comparison so far and start both sides over. EvalExpression runs it at a script slot's position
 * and stores the moved position back into the slot.
 */
#include "script/expression.h"

#include <limits>

#include "app/engine.h"
#include "script/compiled_script.h"
#include "script/expression_code.h"
#include "script/script_error.h"
#include "script/variable_access.h"

namespace tova {

namespace {

// The cap on loop passes per evaluation. A variable with its two bytes counts as one pass, and so
// does a constant with its value bytes.
constexpr int kMaxTokens = 256;

enum class Compare : uint8_t { kNone, kEq, kNe, kGt, kGe, kLt, kLe, kAssign };
enum class Decided : uint8_t { kNone, kTrue, kFalse };

// Keeps the low 32 bits of a 64-bit result as a signed value: 2147483647 + 1 = 2147483648 comes
// back as -2147483648.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// Applies an arithmetic token. Division and remainder by zero give 0 (and a report); the
// one overflowing quotient wraps.
int32_t Apply(Engine& engine, uint8_t op, int32_t a, int32_t b) {
  switch (op) {
    case kExprSub: return Wrap(static_cast<int64_t>(a) - b);
    case kExprMul: return Wrap(static_cast<int64_t>(a) * b);
    case kExprDiv:
    case kExprRem:
      if (b == 0) {
        ReportScriptError(engine, kScriptErrorRun, "式がおかしい");
        return 0;
      }
      // INT32_MIN / -1 has no int32 result, so the quotient stays INT32_MIN and the remainder is
      // 0.
      if (a == std::numeric_limits<int32_t>::min() && b == -1) return op == kExprDiv ? a : 0;
      return op == kExprDiv ? a / b : a % b;
    case kExprBitAnd: return a & b;
    case kExprBitOr: return a | b;
    default: return Wrap(static_cast<int64_t>(a) + b);
  }
}

// A test with no comparison (kNone), or with the assignment comparison, has nothing to test. It is
// reported and counts as false.
bool Holds(Engine& engine, Compare cmp, int32_t left, int32_t right) {
  switch (cmp) {
    case Compare::kEq: return left == right;
    case Compare::kNe: return left != right;
    case Compare::kGt: return left > right;
    case Compare::kGe: return left >= right;
    case Compare::kLt: return left < right;
    case Compare::kLe: return left <= right;
    default:
      ReportScriptError(engine, kScriptErrorRun, "式がおかしい");
      return false;
  }
}

}  // namespace

bool EvalExpressionAt(Engine& engine, int mode, const uint8_t* code, size_t end, size_t& pos) {
  int32_t left = 0;
  int32_t right = 0;
  uint8_t op = kExprAdd;
  Compare cmp = Compare::kNone;
  Decided decided = Decided::kNone;
  int32_t target = -1;  // assignment target

  // Each value is applied at once with the last operator, so 2 + 3 * 4 gives (0 + 2 + 3) * 4 = 20,
  // not 14.
  auto combine = [&](int32_t value) {
    if (cmp != Compare::kNone) {
      right = Apply(engine, op, right, value);
    } else {
      left = Apply(engine, op, left, value);
    }
  };

  for (int tokens = 0; tokens < kMaxTokens && pos < end; ++tokens) {
    uint8_t token = code[pos++];
    if (token <= kExprMaxIdHigh) {
      if (pos >= end) break;
      // A variable is two bytes, high byte first: bytes 3 and 232 give id 3 * 256 + 232 = 1000.
      int32_t id = (token << 8) | code[pos++];
      // In an assignment the first variable is the destination, not a value. Anything between it
      // and the = goes into the left side, which is never stored.
      if (mode == kEvalAssign && target < 0) {
        target = id;
      } else {
        combine(ReadVariable(engine, id));
      }
      continue;
    }
    switch (token) {
      case kExprConst8:
        // A constant whose value bytes run past end stops evaluation with false, and nothing is
        // assigned.
        if (pos + 1 > end) return false;
        combine(code[pos]);
        pos += 1;
        break;
      case kExprConst16:
        if (pos + 2 > end) return false;
        combine(ReadS16(code + pos));
        pos += 2;
        break;
      case kExprConst32:
        if (pos + 4 > end) return false;
        combine(static_cast<int32_t>(ReadU32(code + pos)));
        pos += 4;
        break;
      case kExprAdd:
      case kExprSub:
      case kExprMul:
      case kExprDiv:
      case kExprBitAnd:
      case kExprBitOr:
      case kExprRem:
        op = token;
        break;
      case kExprEq:
      case kExprNe:
      case kExprGt:
      case kExprGe:
      case kExprLt:
      case kExprLe:
        if (token == kExprEq) {
          cmp = mode == kEvalAssign ? Compare::kAssign : Compare::kEq;
        } else {
          // Ne..Le tokens and the Compare values share one order, so kExprLt (249) maps to kNe +
          // 3, which is kLt.
          cmp = static_cast<Compare>(static_cast<int>(Compare::kNe) + (token - kExprNe));
        }
        op = kExprAdd;  // the right side starts afresh
        break;
      case kExprAnd:
      case kExprOr: {
        // A failed And records false and a holding Or records true; both sides are then cleared
        // for the next comparison.
        bool holds = Holds(engine, cmp, left, right);
        if (token == kExprAnd && !holds) decided = Decided::kFalse;
        if (token == kExprOr && holds) decided = Decided::kTrue;
        left = right = 0;
        cmp = Compare::kNone;
        op = kExprAdd;
        break;
      }
      case kExprEnd:
        goto done;
      default:  // brackets: not supported, ignored
        break;
    }
  }
done:
  // The right side started at 0 with op reset to add, so V1 = V2 + 3 writes V2's value plus 3.
  if (cmp == Compare::kAssign) {
    if (target >= 0) WriteVariable(engine, target, right);
    return false;
  }
  if (mode == kEvalAssign) return false;
  // The last decision recorded wins and the final comparison is then not tested: for A & B with A
  // false the result is false without testing B. With no decision, the final comparison alone
  // decides.
  if (decided != Decided::kNone) return decided == Decided::kTrue;
  return Holds(engine, cmp, left, right);
}

bool EvalExpression(Engine& engine, int mode, int slot) {
  ScriptSlot& s = engine.script.slots[slot];
  const std::vector<uint8_t>& code = s.script.code;
  size_t pos = s.position;
  // A position past the code is clamped, so no tokens are read.
  if (pos > code.size()) pos = code.size();
  bool result = EvalExpressionAt(engine, mode, code.data(), code.size(), pos);
  s.position = static_cast<uint32_t>(pos);
  return result;
}

}  // namespace tova
