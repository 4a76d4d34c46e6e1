// Expressions: the byte code the compiler writes, and left-to-right evaluation.
#include <gtest/gtest.h>

#include "script/expression.h"
#include "script/expression_compiler.h"
#include "script/param_helpers.h"
#include "script/variable_access.h"
#include "script_fixture.h"

namespace tova::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Returns the bytes whatever errors are reported; messages are kept only when a list is given.
Bytes Code(const std::string& text, std::vector<std::string>* errors = nullptr) {
  Bytes out;
  CompileExpression(text, out, [&](const std::string& message) {
    if (errors != nullptr) errors->push_back(message);
  });
  return out;
}

class ExpressionTest : public testing::Test {
 protected:
  // Runs an assignment.
  void Assign(const std::string& text) {
    // Evaluates the code as an assignment and checks that every byte, the end byte included, was
    // consumed.
    Bytes code = Code(text);
    size_t pos = 0;
    EvalExpressionAt(engine(), kEvalAssign, code.data(), code.size(), pos);
    EXPECT_EQ(pos, code.size()) << text;
  }
  // Returns the evaluation result only; how far pos moved is not checked.
  bool Condition(const std::string& text) {
    Bytes code = Code(text);
    size_t pos = 0;
    return EvalExpressionAt(engine(), kEvalCondition, code.data(), code.size(), pos);
  }
  Engine& engine() { return host_.engine(); }
  Variables& vars() { return host_.vars(); }

  ScriptEngine host_;
};

TEST_F(ExpressionTest, CompiledTokens) {
  struct Case {
    const char* text;
    Bytes code;
  };
  // Variables are written as big-endian ids, V5 as 0x0005, S800 as 0xD228 = 53800 and Q5 as 0xD741
  // = 55105. Constants take a marker and then little-endian bytes: 235 for one byte ($1F = 31),
  // 236 for two (300 = 0x012C) and 237 for four (70000 = 0x00011170). 255 ends the code, and
  // reading stops at "@", ")" or ";;".
  const Case cases[] = {
      {"V5 = 300", {0x00, 0x05, 245, 236, 0x2C, 0x01, 255}},
      {"$1F", {235, 31, 255}},
      {"70000", {237, 0x70, 0x11, 0x01, 0x00, 255}},
      {"s800 <> G62", {0xD2, 0x28, 246, 0xD7, 0x16, 255}},
      {"Q5 >= 2 && R1 =< 3 || E2", {0xD7, 0x41, 248, 235, 2, 251, 0xCB, 0x21, 250, 235, 3, 252, 0xC3, 0x52, 255}},
      {"(V1 - 1) * 2", {0x00, 0x01, 239, 235, 1, 255}},   // ")" ends the expression
      {"V1 = 1 @JMP X", {0x00, 0x01, 245, 235, 1, 255}},
      {"V1 % 4 / 2 ;; note", {0x00, 0x01, 244, 235, 4, 241, 235, 2, 255}},
      {"", {255}},
  };
  for (const Case& c : cases) EXPECT_EQ(Code(c.text), c.code) << c.text;
}

TEST_F(ExpressionTest, RangeErrorsAreReportedAndWrittenUnchanged) {
  struct Case {
    const char* text;
    const char* error;
    Bytes code;
  };
  // Out-of-range ids are still written as parsed: V10000 as 0x2710 = 10000, L100 as 0xD354 =
  // 54100, Q0 as 0xD73C = 55100 and Q1901 as 0xDEA9 = 57001.
  const Case cases[] = {
      {"V10000", "変数範囲外 V10000", {0x27, 0x10, 255}},       // the id of B0
      {"L100", "変数範囲外 L100", {0xD3, 0x54, 255}},
      {"Q0", "変数範囲外 Q0", {0xD7, 0x3C, 255}},
      {"Q1901", "変数範囲外 Q1901", {0xDE, 0xA9, 255}},
      {"V99999", "変数範囲外 V99999", {0xEA, 0xFF, 255}},      // no id the code can hold
      {"V1[2]", "式がおかしい", {0x00, 0x01, 235, 2, 255}},    // brackets are not supported
      // Decimal constants beyond a signed 32-bit number keep their low 32 bits; hexadecimal
      // ones are bit patterns of up to eight digits.
      {"3000000000", "数値が32ビットを超えた 3000000000", {237, 0x00, 0x5E, 0xD0, 0xB2, 255}},
      {"V1=4294967296", "数値が32ビットを超えた 4294967296", {0x00, 0x01, 245, 235, 0, 255}},
      {"$123456789", "数値が32ビットを超えた $123456789", {237, 0x89, 0x67, 0x45, 0x23, 255}},
  };
  // Worked: 3000000000 is 0xB2D05E00, written low byte first, and the low 32 bits of 4294967296
  // are 0, which fits the one-byte form.
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_EQ(Code(c.text, &errors), c.code) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_EQ(errors[0], c.error);
  }
  std::vector<std::string> errors;
  // The top of each variable range and the largest constants raise no error.
  Code("Q1900 + B29999 + L99 + G99 + E999 + S999 + 2147483647 + $FFFFFFFF", &errors);
  EXPECT_TRUE(errors.empty());
  // Only brackets make the code unusable: it would not say what the source says.
  Bytes out;
  // Brackets make CompileExpression return false, while an overflowing constant still returns
  // true.
  EXPECT_FALSE(CompileExpression("V1[2]=3", out, [](const std::string&) {}));
  EXPECT_TRUE(CompileExpression("V1=3000000000", out, [](const std::string&) {}));
}

TEST_F(ExpressionTest, AssignmentsStoreAsTheClassKeepsValues) {
  struct Case {
    const char* assignment;
    int id;
    int32_t value;
  };
  // Worked: 70000 - 65536 = 4464 for V, 40000 - 65536 = -25536 for L and 300 - 256 = 44 for B; D
  // and G keep 32 bits. The ids show the bases: B7 is 10007, L5 54005, D1 51001 and G3 55003. "2 +
  // 3 * 4" is read as (2 + 3) * 4.
  const Case cases[] = {
      {"V5 = 300", 5, 300},
      {"V5 = 70000", 5, 4464},              // low 16 bits, signed
      {"L5 = 40000", 54005, -25536},
      {"B7 = 300", 10007, 44},              // low 8 bits
      {"V1 = 10 - 3 - 2", 1, 5},
      {"V1 = -5", 1, -5},                   // the operator applies to the initial 0
      {"V1 = 2 + 3 * 4", 1, 20},            // no precedence
      {"V1 = 7 / 0", 1, 0},                 // division by zero gives 0
      {"V1 = 7 % 0", 1, 0},
      {"D1 = -7 / 2", 51001, -3},           // truncating toward zero
      {"D1 = -7 % 2", 51001, -1},
      {"D1 = $7FFFFFFF + 1", 51001, INT32_MIN},  // wraps
      {"G3 = 12345678", 55003, 12345678},
  };
  for (const Case& c : cases) {
    Assign(c.assignment);
    EXPECT_EQ(ReadVariable(engine(), c.id), c.value) << c.assignment;
  }
}

TEST_F(ExpressionTest, FlagsSetAndClear) {
  // Assigning 0 leaves E3 (50003) at 1, while F3 (40003) goes back to 0.
  Assign("E3 = 1");
  Assign("E3 = 0");
  EXPECT_EQ(ReadVariable(engine(), 50003), 1);  // an E flag stays set
  Assign("F3 = 1");
  EXPECT_EQ(ReadVariable(engine(), 40003), 1);
  Assign("F3 = 0");
  EXPECT_EQ(ReadVariable(engine(), 40003), 0);
}

TEST_F(ExpressionTest, ConditionsAreEvaluatedLeftToRight) {
  vars().v[1] = 1;
  vars().v[2] = 2;
  vars().v[3] = 6;
  struct Case {
    const char* condition;
    bool result;
  };
  // V1 = 1, V2 = 2 and V3 = 6 throughout; a bare "V1" with no comparison is false even though V1
  // is 1.
  const Case cases[] = {
      {"V1 = 1 && V2 = 2", true},
      {"V1 = 1 && V2 = 3", false},
      {"V1 = 0 || V2 = 2", true},
      {"V1 = 0 & V2 = 2 | V3 = 99", true},   // B true decides, whatever C
      {"V1 = 0 & V2 = 0 | V3 = 6", false},   // A and B false decide, whatever C
      {"V1 = 1 & V2 = 0 | V3 = 6", true},    // otherwise C decides
      {"V2 + 1 = 3", true},
      {"V3 - 1 = 5", true},                  // the right side starts with add
      {"V3 * 2 = 12", true},
      {"V1 <> 1", false},
      {"V3 > 5 & V3 >= 6 & V3 < 7 & V3 <= 6", true},
      {"V1", false},                          // no comparison
      {"0 = 0", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Condition(c.condition), c.result) << c.condition;
}

TEST_F(ExpressionTest, AlwaysTrueBytesCompareV0WithV0) {
  // V0 = V0 holds even with V0 nonzero, and reading stops right after the end byte.
  const Bytes code = {0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF};
  vars().v[0] = 123;
  size_t pos = 0;
  EXPECT_TRUE(EvalExpressionAt(engine(), kEvalCondition, code.data(), code.size(), pos));
  EXPECT_EQ(pos, code.size());
}

TEST_F(ExpressionTest, RandomNumbersStayBelowTheirBound) {
  // Q ids start at 55100: Q5 (55105) gives 0 to 4, Q1 gives 0, and Q1900 (57000) gives 0 to 1899;
  // Q0 and Q1901 (57001) read 0.
  for (int i = 0; i < 200; ++i) {
    int32_t q5 = ReadVariable(engine(), 55105);
    EXPECT_GE(q5, 0);
    EXPECT_LT(q5, 5);
    EXPECT_EQ(ReadVariable(engine(), 55101), 0);
    int32_t q1900 = ReadVariable(engine(), 57000);
    EXPECT_GE(q1900, 0);
    EXPECT_LT(q1900, 1900);
  }
  EXPECT_EQ(ReadVariable(engine(), 55100), 0);  // Q0: out of range
  EXPECT_EQ(ReadVariable(engine(), 57001), 0);
}

TEST_F(ExpressionTest, OperandsTakeLiteralsAndVariables) {
  vars().v[7] = 42;
  // A bare number n parses as 55100 + n, which ReadOperand reads back as n for 7 and 9999; 65100,
  // one past that range, reads 0.
  EXPECT_EQ(ReadOperand(engine(), ParseVariableRef("7")), 7);
  EXPECT_EQ(ReadOperand(engine(), ParseVariableRef("V7")), 42);
  EXPECT_EQ(ReadOperand(engine(), ParseVariableRef("9999")), 9999);
  EXPECT_EQ(ReadOperand(engine(), 55100 + 10000), 0);
  EXPECT_TRUE(WriteVariable(engine(), 55100, 1));
  // WriteVariable returns false for L999, yet the read after it returns 1.
  EXPECT_FALSE(WriteVariable(engine(), 54999, 1));  // L999: reachable from operands
  EXPECT_EQ(ReadVariable(engine(), 54999), 1);
}

TEST_F(ExpressionTest, TruncatedCodeStopsAtTheEnd) {
  // The cut-off codes are: empty, half a variable id, a two-byte constant with one byte, a
  // four-byte constant with three, and an operator with nothing after it.
  const Bytes cases[] = {{}, {0x00}, {236, 0x01}, {237, 1, 2, 3}, {0x00, 0x01, 245}};
  for (const Bytes& code : cases) {
    size_t pos = 0;
    EvalExpressionAt(engine(), kEvalAssign, code.data(), code.size(), pos);
    EXPECT_LE(pos, code.size());
  }
  // The token budget ends a code that never ends.
  Bytes endless(2000, 238);
  size_t pos = 0;
  EvalExpressionAt(engine(), kEvalCondition, endless.data(), endless.size(), pos);
  // 256 one-byte tokens are read, and then evaluation stops.
  EXPECT_EQ(pos, 256u);
}

TEST(ParamHelpersTest, FieldsAndNumbers) {
  // Fields are split at "," and ":" after leading blanks. A missing field gives "", while
  // FieldTextOrEnd gives "_EOL_" past the last field but "" for an empty field between commas.
  EXPECT_EQ(FieldText("  a,b:c", 0), "a");
  EXPECT_EQ(FieldText("  a,b:c", 2), "c");
  EXPECT_EQ(FieldText("a,b", 5), "");
  EXPECT_EQ(FieldText("", 0), "");
  EXPECT_EQ(FieldTextOrEnd("", 0), "_EOL_");
  EXPECT_EQ(FieldTextOrEnd("a,,b", 1), "");
  EXPECT_EQ(FieldTextOrEnd("a,,b", 3), "_EOL_");
  EXPECT_EQ(FieldNumber("1,$ff,-12", 1), 255);
  EXPECT_EQ(FieldNumber("1,$ff,-12", 2), -12);
  EXPECT_EQ(FieldNumber("1", 4), 0);
  struct Case {
    const char* text;
    int32_t value;
  };
  // ParseNumber skips leading blanks and tabs, stops at the first non-digit, takes "-" before a
  // "$" hex number, and gives 0 when there are no digits; 4294967297 keeps its low 32 bits, 1.
  for (const Case& c : {Case{"", 0}, Case{"\t 42x", 42}, Case{"-$1a", -26}, Case{"abc", 0}, Case{"-", 0},
                        Case{"$", 0}, Case{"4294967297", 1}}) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
  }
  // A plain number becomes 55100 + n (12 gives 55112). The letters add bases: V 0, B 10000, F
  // 40000, E 50000, D 51000, R 52000, S 53000, L 54000 and G 55000. An unknown letter or empty
  // text gives -1, and letters after the digits are ignored.
  for (const Case& c : {Case{"", -1}, Case{"12", 55112}, Case{"V3", 3}, Case{"B2", 10002}, Case{"F1", 40001},
                        Case{"E4", 50004}, Case{"D5", 51005}, Case{"R6", 52006}, Case{"S7", 53007},
                        Case{"L8", 54008}, Case{"G9", 55009}, Case{"X1", -1}, Case{"S12A", 53012}}) {
    EXPECT_EQ(ParseVariableRef(c.text), c.value) << c.text;
  }
  // The cases fit this rule: values up to 128 stay as they are, and larger ones become 127 + n /
  // 100, capped at 255 (300 gives 130, 12799 gives 254); -5 stays -5.
  for (const Case& c : {Case{"0", 0}, Case{"128", 128}, Case{"129", 128}, Case{"300", 130}, Case{"12899", 255},
                        Case{"12800", 255}, Case{"12799", 254}, Case{"-5", -5}}) {
    EXPECT_EQ(PackNumber(ParseNumber(c.text)), c.value) << c.text;
  }
}

}  // namespace
}  // namespace tova::test
