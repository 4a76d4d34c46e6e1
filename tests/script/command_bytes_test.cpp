// Every command compiles to its code and operands: one script, compared byte for byte with
// records written out by hand from the command tables.
#include <gtest/gtest.h>

#include "script_fixture.h"

namespace tova::test {
namespace {

// A record as written by hand. Operand values are bytes; R(k) stands for the 16-bit offset
// of expected record k (a case slot, an exit or a block jump).
struct Expected {
  int line;
  // Code byte followed by the operand bytes exactly as they sit in the code, so 16-bit operands
  // are already split low byte first: @SLEEP 500 is 0xF4, 0x01 and @MUSIC -30 is 0xE2, 0xFF.
  // Negative entries are record references made by R and take two bytes each.
  std::vector<int> body;
};
// Maps record k to a negative marker, R(0) = -1 and R(90) = -91, which ExpectedCode turns back
// into k with -1 - value. Any negative body value is read as a reference, so literal bytes must be
// written in the 0..255 range, as 0xFF is.
constexpr int R(int record) { return -1 - record; }

// Joined with newlines into one script, so each entry's index is its source line, the number in
// the comment beside it.
const char* const kSource[] = {
    "@BG s000,5",                         // 0
    "@GRA s001",                          // 1
    "@BGKEEP s000,300",                   // 2
    "@SPR a,-,c,8",                       // 3
    "@CLRS 3",                            // 4
    "@CLRB",                              // 5
    "@CV v001",                           // 6
    "@SE se1",                            // 7
    "@SELOOP rain,2",                     // 8
    "@SEOFF 2",                           // 9
    "@XFADE 1",                           // 10
    "@MUSIC -30",                         // 11
    "@JMP next",                          // 12
    "@CHAIN next:lbl",                    // 13
    "@CALL sub",                          // 14
    "@GO lbl",                            // 15
    "@IF V1 = 1 @END",                    // 16
    "@ELSE",                              // 17
    "@RETURN",                            // 18
    "@STOP",                              // 19
    "@SHAKE 1,20,300",                    // 20
    "@WIN_OPEN 2",                        // 21
    "@WIN_CLOSE -1",                      // 22
    "@SLEEP 500",                         // 23
    "@UNTIL CV",                          // 24
    "@UNTIL SE",                          // 25
    "@UNTIL",                             // 26
    "@GAMEINIT",                          // 27
    "@LOOP V2 < 3",                       // 28
    "@BRING 1,2,FAST",                    // 29
    "@TITLE Chapter 1",                   // 30
    "@SAVECTRL 1",                        // 31
    "@MASK rule1",                        // 32
    "@MAP town",                          // 33
    "@DBG_MODE 1",                        // 34
    "@GAMECLR",                           // 35
    "@EXITGAME",                          // 36
    "@LOAD 3",                            // 37
    "@SETNAME Who?,2",                    // 38
    "@CONFIG",                            // 39
    "@VIEWER 2",                          // 40
    "@OVR ov1,3",                         // 41
    "@WATCH 3,V5",                        // 42
    "@WATCH OFF",                         // 43
    "@OBJ_SET 1,ob,10,-20,7",             // 44
    "@OBJ_DEL 2",                         // 45
    "@OBJ_IN 1,100,2,3,4",                // 46
    "@OBJ_OUT 1,1,1,1,1",                 // 47
    "@OBJ_MOV 1,0,0,0,0",                 // 48
    "@ANIM #op",                          // 49
    "@MAINTENANCE 1",                     // 50
    "@BREAK",                             // 51
    "@MAKE_MASK 4",                       // 52
    "@TW_SET 1",                          // 53
    "@WEB example.org/Page",              // 54
    "@FACE f1,0",                         // 55
    "@FACE f1",                           // 56
    "@VSYNC",                             // 57
    "@OBJ 1,V2,3,4",                      // 58
    "@SPECIAL 5",                         // 59
    "@SCROLL sc,2,3",                     // 60
    "@ROLLMODE 1,10,300",                 // 61
    "@ROLLMODE 0",                        // 62
    "@GRA_ENTRY cg01",                    // 63
    "@GAME",                              // 64
    "@UPDATE 300",                        // 65
    "@IN_SPR 1,500,10",                   // 66
    "@OUT_SPR 2,100,0,0",                 // 67
    "@MOV_SPR 3,100,-5,6",                // 68
    "@CLICK",                             // 69
    "@CLS",                               // 70
    "@POS_SPR 1,2,3,4",                   // 71
    "@MFADE 500,rule2",                   // 72
    "@CHAR 2,ch,100,200",                 // 73
    "@DEL_CHAR -1",                       // 74
    "@MEMCLR",                            // 75
    "@MULTI m1",                          // 76
    "@CHG_TW win,1,2,3,4,5,6,7,8,9,10",   // 77
    "@TW_MODE 2",                         // 78
    "@TRANS_SPR 1,128",                   // 79
    "@ZOOM_SPR 1,512,9",                  // 80
    "@DICT 5",                            // 81
    "@SAVE_THMB th",                      // 82
    "@LPSEFO 1000,2",                     // 83
    "@BGZOOM 512,100,-1,2",               // 84
    "@LPSEFI lp,500,3",                   // 85
    "@LPSEXF lp,200",                     // 86
    "@SELECT V4",                         // 87
    "{",                                  // 88
    "<(V1=2)yes",                         // 89
    "<no",                                // 90
    "}",                                  // 91
    "@CLICKMAP map1",                     // 92
    "{",                                  // 93
    "<a",                                 // 94
    "}",                                  // 95
    "@SWITCH",                            // 96
    "{",                                  // 97
    "<()b",                               // 98
    "}",                                  // 99
    "@CJMP",                              // 100
    "{",                                  // 101
    "<c",                                 // 102
    "}",                                  // 103
};

// The always-true condition V0 = V0.
#define ALWAYS 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF

// Record k is line k up to line 16 (whose IF makes two records), line k - 1 after it.
const Expected kExpected[] = {
    {0, {16, 5, 0, 0}},
    {1, {16, 1, 1, 0}},
    {2, {17, 130, 0, 0}},
    {3, {18, 8, 3, 2, 0, 3, 0, 4, 0}},
    {4, {19, 3}},
    {5, {19, 1}},
    {6, {20, 5, 0}},
    {7, {21, 6, 0}},
    {8, {22, 7, 0, 2}},
    {9, {23, 2}},
    {10, {24}},
    {11, {25, 0xE2, 0xFF}},
    {12, {26, 0, 8, 0}},
    {13, {26, 1, 9, 0}},
    {14, {27, 10, 0}},
    {15, {28, 11, 0}},
    {16, {29, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
    {16, {31}},
    {17, {30}},
    {18, {31}},
    {19, {32}},
    {20, {35, 1, 20, 0, 0x2C, 0x01}},
    {21, {36, 2, 0}},
    {22, {37, 0xFF, 0xFF}},
    {23, {38, 0xF4, 0x01}},
    {24, {39, 1}},
    {25, {39, 2}},
    {26, {39, 0}},
    {27, {40}},
    {28, {41, 0x00, 0x02, 0xF9, 0xEB, 0x03, 0xFF}},
    {29, {43, 0, 2, 1, 2}},
    {30, {44, 12, 0}},
    {31, {45, 1}},
    {32, {46, 13, 0}},
    {33, {47, 14, 0}},
    {34, {48, 1}},
    {35, {49}},
    {36, {50}},
    {37, {51, 3}},
    {38, {53, 15, 0, 2}},
    {39, {54}},
    {40, {55, 2}},
    {41, {56, 3, 16, 0}},
    {42, {57, 3, 5, 0}},
    {43, {57, 254}},
    {44, {59, 1, 17, 0, 10, 0, 0xEC, 0xFF, 7}},
    {45, {60, 2}},
    {46, {61, 0, 1, 100, 0, 2, 0, 3, 0, 4, 0}},
    {47, {61, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0}},
    {48, {61, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {49, {65, 18, 0}},
    {50, {66, 1}},
    {51, {67}},
    {52, {68, 4}},
    {53, {69, 1}},
    {54, {70, 19, 0}},
    {55, {71, 0, 20, 0}},
    {56, {71, 1, 20, 0}},
    {57, {72}},
    {58, {73, 4, 0x3D, 0xD7, 2, 0, 0x3F, 0xD7, 0x40, 0xD7}},
    {59, {74, 5}},
    {60, {75, 21, 0, 2, 3}},
    {61, {76, 1, 10, 0, 0x2C, 0x01, 0x2C}},
    {62, {76, 0, 0, 0, 0, 0, 40}},
    {63, {77, 22, 0}},
    {64, {78}},
    {65, {79, 130}},
    {66, {80, 1, 0xF4, 0x01, 10, 0, 0, 0}},
    {67, {81, 2, 100, 0, 0, 0, 0, 0}},
    {68, {82, 3, 100, 0, 0xFB, 0xFF, 6, 0}},
    {69, {83}},
    {70, {84}},
    {71, {85, 1, 2, 0, 3, 0, 4, 0}},
    {72, {86, 0xF4, 0x01, 23, 0}},
    {73, {87, 2, 24, 0, 100, 0, 200, 0}},
    {74, {88, 255}},
    {75, {89}},
    {76, {90, 25, 0}},
    {77, {91, 26, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0}},
    {78, {92, 2}},
    {79, {93, 1, 128}},
    {80, {94, 1, 0, 2, 9, 0}},
    {81, {95, 5, 0}},
    {82, {96, 27, 0}},
    {83, {97, 0xE8, 0x03, 2}},
    {84, {99, 0, 2, 100, 0, 0xFF, 0xFF, 2, 0}},
    {85, {100, 28, 0, 0xF4, 0x01, 3}},
    {86, {101, 28, 0, 200, 0}},
    {87, {33, 4, 0, 2, R(90), R(91), R(92)}},          // record 88
    {88, {8, 0, R(93)}},
    {89, {10, 29, 0, 0x00, 0x01, 0xF5, 0xEB, 0x02, 0xFF}},
    {90, {10, 30, 0, ALWAYS}},
    {91, {9, 0, R(90)}},
    {92, {34, 31, 0, 1, R(95), R(96)}},                // record 93
    {93, {8, 0, R(97)}},
    {94, {10, 2, 0, ALWAYS}},
    {95, {9, 0, R(95)}},
    {96, {42, 1, R(99), R(100)}},                      // record 97
    {97, {8, 0, R(101)}},
    {98, {10, 32, 0, 0xFF}},
    {99, {9, 0, R(99)}},
    {100, {52, 0x0E, 0xCF, 1, R(103), R(104)}},        // record 101: S6
    {101, {8, 0, R(105)}},
    {102, {10, 4, 0, ALWAYS}},
    {103, {9, 0, R(103)}},
    {104, {31}},                                       // the added "@end"
};

// The expected string table in order of first use. A repeated name reuses its index, so @BGKEEP
// s000 writes index 0 again and @LPSEXF lp reuses 28. Most names come out upper-cased and without
// blanks ("Chapter 1" becomes "CHAPTER1"), while the @WEB text and the case texts "yes", "no" and
// "b" keep their case.
const char* const kStrings[] = {
    "S000", "S001", "A",   "-",    "C",   "V001", "SE1",   "RAIN", "NEXT", "NEXT:LBL", "SUB",
    "LBL",  "CHAPTER1", "RULE1", "TOWN", "WHO?", "OV1", "OB", "#OP", "example.org/Page", "F1",
    "SC",   "CG01", "RULE2", "CH", "M1", "WIN", "TH", "LP", "yes", "no", "MAP1", "b",
};

// Builds the whole expected code image from kExpected in two passes, because case slots and block
// jumps point forward to records whose offsets are not yet known when the referring record is met.
std::vector<uint8_t> ExpectedCode() {
  std::vector<size_t> offsets;
  // First pass: each record takes a 3-byte header plus its body, counting a reference as two
  // bytes. Record 0, {16, 5, 0, 0}, takes 7 bytes, so record 1 starts at offset 7.
  size_t offset = 0;
  for (const Expected& record : kExpected) {
    // offsets[k] is where record k's header begins, counted from the start of the code; references
    // point at these header offsets.
    offsets.push_back(offset);
    size_t length = 0;
    for (int value : record.body) length += value < 0 ? 2 : 1;
    offset += 3 + length;
  }
  std::vector<uint8_t> code;
  // Second pass emits each record as line low byte, line high byte, body length, then the body
  // with each reference replaced by its target's offset, low byte first.
  for (const Expected& record : kExpected) {
    size_t length = 0;
    for (int value : record.body) length += value < 0 ? 2 : 1;
    code.push_back(static_cast<uint8_t>(record.line));
    code.push_back(static_cast<uint8_t>(record.line >> 8));
    // The length byte keeps only the low 8 bits; the longest body here, the @CHG_TW record, is 23
    // bytes.
    code.push_back(static_cast<uint8_t>(length));
    for (int value : record.body) {
      if (value < 0) {
        // at() throws if a reference names a record past the end of kExpected, so a bad R index
        // fails the test instead of reading past the table.
        size_t target = offsets.at(static_cast<size_t>(-1 - value));
        code.push_back(static_cast<uint8_t>(target));
        code.push_back(static_cast<uint8_t>(target >> 8));
      } else {
        code.push_back(static_cast<uint8_t>(value));
      }
    }
  }
  // One zero byte follows the last record and is part of the compared code.
  code.push_back(0);
  return code;
}

TEST(CommandBytesTest, EveryCommandCompilesToItsTableBytes) {
  std::string source;
  // Every line, the last one included, ends with a newline.
  for (const char* line : kSource) source += std::string(line) + "\n";
  Compiled compiled = CompileText(source);
  EXPECT_TRUE(compiled.errors.empty()) << testing::PrintToString(compiled.ErrorTexts());
  // Compares the whole string table, so order and any extra or missing entry matter, not just
  // membership.
  EXPECT_EQ(compiled.script.strings, std::vector<std::string>(std::begin(kStrings), std::end(kStrings)));

  std::vector<uint8_t> expected = ExpectedCode();
  const std::vector<uint8_t>& actual = compiled.script.code;
  // The size check comes first and is fatal, so the indexed loop below cannot read past the
  // shorter vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Fatal on the first mismatch. A wrong length anywhere shifts every later byte and would
    // otherwise report a long run of differences; the message gives the offset to look up.
    ASSERT_EQ(actual[i], expected[i]) << "first difference at code offset " << i;
  }
}

}  // namespace
}  // namespace tova::test
