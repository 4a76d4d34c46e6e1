// The compiler: line kinds, automatic pauses, defines, labels, blocks and rule files.
#include <gtest/gtest.h>

#include "script/opcodes.h"
#include "script_fixture.h"

namespace tova::test {
namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kEnd = {kOpEnd};

TEST(CompilerTest, CommandNamesMatchByPrefixInTableOrder) {
  struct Case {
    const char* source;
    Bytes body;          // the first record
    const char* error;   // "" when none
  };
  // "@SEOFF" and "@SELOOP" get their own opcodes rather than SE's, while "@GAMEOVER" falls to
  // GAME, so the first table name the word starts with wins whatever follows it. In "@OBJ 2,V10,5"
  // three operand references follow as little-endian words: the bare 2 becomes 55102 (0xD73E), V10
  // stays 10 and 5 becomes 55105 (0xD741), matching ParseVariableRef's 55100 offset for plain
  // numbers. CHAIN compiles to the jump opcode with a first operand byte of 1.
  const Case cases[] = {
      {"@SE voice01", {kOpSe, 0, 0}, ""},
      {"@SEOFF 2", {kOpSeOff, 2}, ""},
      {"@SELOOP rain,1", {kOpSeLoop, 0, 0, 1}, ""},
      {"@SE", {kOpUnknown, 0, 0}, "Syntax: SE"},
      {"*GAMEINIT", {kOpGameInit}, ""},
      {"@GAMECLR", {kOpGameClr}, ""},
      {"@GAMEOVER", {kOpGame}, ""},           // "GAME" with the parameter text "OVER"
      {"@CHAIN next", {kOpJmp, 1, 0, 0}, ""},
      {"@CHAR 1,A,2,3", {kOpChar, 1, 0, 0, 2, 0, 3, 0}, ""},
      {"@OBJ_DEL -1", {kOpObjDel, 255}, ""},
      {"@OBJ 2,V10,5", {kOpObj, 3, 0x3E, 0xD7, 10, 0, 0x41, 0xD7}, ""},
      {"@SPRX", {kOpSpr, 1, 1, 0, 0}, ""},     // "SPR" takes any longer word
      {"@BG ,5", {kOpNop}, "パラメータ不正"},
      {"@WATCH ON", {kOpWatch, 255}, ""},
      {"@clrb 3", {kOpClrs, 3}, ""},
  };
  for (const Case& c : cases) {
    Compiled compiled = CompileText(c.source);
    std::vector<RecordBytes> records = Records(compiled.script);
    ASSERT_EQ(records.size(), 2u) << c.source;
    EXPECT_EQ(records[0], (RecordBytes{0, c.body})) << c.source;
    EXPECT_EQ(records[1], (RecordBytes{1, kEnd})) << c.source;
    if (*c.error != '\0') {
      ASSERT_EQ(compiled.errors.size(), 1u) << c.source;
      EXPECT_EQ(compiled.errors[0].message, c.error);
      EXPECT_EQ(compiled.errors[0].line, 0);
    } else {
      EXPECT_TRUE(compiled.errors.empty()) << c.source << testing::PrintToString(compiled.ErrorTexts());
    }
  }
}

TEST(CompilerTest, SyntaxErrorKeepsTheWholeLineAsWritten) {
  // The stored string is the line as written, lower case and "@" included, while the message
  // upper-cases the text after the "@".
  Compiled compiled = CompileText("@nosuch thing");
  ASSERT_EQ(compiled.script.strings.size(), 1u);
  EXPECT_EQ(compiled.script.strings[0], "@nosuch thing");
  EXPECT_EQ(compiled.errors.at(0).message, "Syntax: NOSUCH THING");
}

TEST(CompilerTest, JumpTargetsLoseTheirBlanksAndAreUpperCased) {
  // Blanks and tabs inside a target are dropped, both before and after the colon, and each target
  // becomes its own string.
  Compiled compiled = CompileText("@JMP  chapter2 : start\n@CALL sub\t :x\n@GO  here");
  ASSERT_EQ(compiled.script.strings.size(), 3u);
  EXPECT_EQ(compiled.script.strings[0], "CHAPTER2:START");
  EXPECT_EQ(compiled.script.strings[1], "SUB:X");
  EXPECT_EQ(compiled.script.strings[2], "HERE");
  EXPECT_EQ(Records(compiled.script)[0], (RecordBytes{0, {kOpJmp, 0, 0, 0}}));
}

TEST(CompilerTest, AutomaticPausesFollowTheMessagePauseMode) {
  // Lines: 0 message, 1 message with a continuation mark, 2 blank, 3 message, 4 the added "@end".
  const std::string source = "Hello\nWorld\\\n\nNext";
  struct Case {
    int mode;
    std::vector<RecordBytes> records;
  };
  const Case cases[] = {
      {0, {{0, {kOpText, 0, 0}}, {1, {kOpPageWait}}, {1, {kOpText, 1, 0}}, {2, {kOpBlank}}, {3, {kOpText, 2, 0}},
           {4, {kOpPageWait}}, {4, kEnd}}},
      {1, {{0, {kOpText, 0, 0}}, {1, {kOpNop}}, {1, {kOpText, 1, 0}}, {2, {kOpBlank}}, {3, {kOpText, 2, 0}},
           {4, {kOpNop}}, {4, kEnd}}},
      {2, {{0, {kOpText, 0, 0}}, {1, {kOpNop}}, {1, {kOpText, 1, 0}}, {2, {kOpPageWait}}, {3, {kOpText, 2, 0}},
           {4, {kOpNop}}, {4, kEnd}}},
  };
  for (const Case& c : cases) {
    // The second setting, the speaker bracket mode, stays 0 here.
    Compiled compiled = CompileText(source, CompilerSettings{c.mode, 0});
    EXPECT_EQ(Records(compiled.script), c.records) << "mode " << c.mode;
    // The mark is stripped from the stored text in every mode.
    EXPECT_EQ(compiled.script.strings[1], "World");
  }
}

TEST(CompilerTest, ContinuationMarksAreWholeCharacters) {
  struct Case {
    const char* line;
    const char* text;  // as stored
    bool pause;        // a page wait follows
  };
  // The full-width yen sign counts as a mark just as the backslash does.
  const Case cases[] = {
      {"こんにちは\\", "こんにちは", false},
      {"はい￥", "はい", false},
      {"アソ", "アソ", true},  // the second byte of "ソ" is a backslash, not a mark
      {"x", "x", true},
  };
  for (const Case& c : cases) {
    // A mark turns off the automatic pause, so record 1 is then the "=" line's own line wait;
    // without a mark it is the inserted page wait.
    Compiled compiled = CompileText(std::string(c.line) + "\n=");
    std::vector<RecordBytes> records = Records(compiled.script);
    EXPECT_EQ(compiled.script.strings.at(0), Sjis(c.text)) << c.line;
    EXPECT_EQ(records.at(1).body, c.pause ? Bytes{kOpPageWait} : Bytes{kOpLineWait}) << c.line;
  }
}

TEST(CompilerTest, PauseBeforeSelectIsTurnedOff) {
  // Lines: 0 the message, 1 SELECT, 2 "{", 3 and 5 the cases, 4 a jump, 6 "}".
  Compiled compiled = CompileText("Pick one\n@SELECT\n{\n<A\n@JMP X\n<(V1=1)B\n}");
  std::vector<RecordBytes> records = Records(compiled.script);
  ASSERT_GE(records.size(), 4u);
  // The message right before SELECT gets a no-op where its automatic page wait would be.
  EXPECT_EQ(records[1], (RecordBytes{1, {kOpNop}}));
  // SELECT: no selector, two cases, then the exit; the slots hold record offsets.
  const Bytes& select = records[2].body;
  ASSERT_EQ(select.size(), 10u);
  EXPECT_EQ(select[0], kOpSelect);
  EXPECT_EQ(select[1], 0xFF);
  EXPECT_EQ(select[2], 0xFF);
  EXPECT_EQ(select[3], 2);
  const std::vector<uint8_t>& code = compiled.script.code;
  // Reads the record a slot points to: its first two bytes hold the line, little-endian, and byte
  // 3 holds the opcode.
  auto lineAt = [&](size_t slotByte) {
    size_t offset = select[slotByte] | (select[slotByte + 1] << 8);
    return std::pair<int, int>(code[offset] | (code[offset + 1] << 8), code[offset + 3]);
  };
  EXPECT_EQ(lineAt(4), (std::pair<int, int>(3, kOpCase)));
  EXPECT_EQ(lineAt(6), (std::pair<int, int>(5, kOpCase)));
  EXPECT_EQ(lineAt(8), (std::pair<int, int>(6, kOpBlockClose)));
  // A case body holds its text's string index as a little-endian word, then its condition; "<A"
  // has none and gets the always-true V0 = V0 bytes. The strings are 0 "Pick one", 1 "A", 2 the
  // jump target "X" and 3 "B", which is why the second case names 3.
  EXPECT_EQ(records[4], (RecordBytes{3, {kOpCase, 1, 0, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}}));
  EXPECT_EQ(records[6], (RecordBytes{5, {kOpCase, 3, 0, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}}));
}

TEST(CompilerTest, MessagesShareStringsIgnoringCase) {
  // Strings are matched without regard to case, the first spelling is the one stored, and the SE
  // parameter reuses it too. Records 1 and 3 are the automatic pauses after each message.
  Compiled compiled = CompileText("Hello\nHELLO\n@SE hello");
  ASSERT_EQ(compiled.script.strings.size(), 1u);
  EXPECT_EQ(compiled.script.strings[0], "Hello");
  std::vector<RecordBytes> records = Records(compiled.script);
  EXPECT_EQ(records[0].body, (Bytes{kOpText, 0, 0}));
  EXPECT_EQ(records[2].body, (Bytes{kOpText, 0, 0}));
  EXPECT_EQ(records[4].body, (Bytes{kOpSe, 0, 0}));
}

TEST(CompilerTest, DuplicateLabelKeepsTheFirstDefinition) {
  Compiled compiled = CompileText(":start\n=\n:START\n=");
  ASSERT_EQ(compiled.script.labelNames.size(), 1u);
  EXPECT_EQ(compiled.script.labelNames[0], "start");
  // The first label record is 5 bytes, a 3-byte header and a 2-byte body, so the record after it
  // starts at offset 5.
  EXPECT_EQ(compiled.script.labelOffsets[0], 5);  // the record after the first label
  std::vector<RecordBytes> records = Records(compiled.script);
  EXPECT_EQ(records[0].body, (Bytes{kOpLabel, 0}));
  // The duplicate still compiles to a label record, and it names the first label's index.
  EXPECT_EQ(records[2].body, (Bytes{kOpLabel, 0}));
  ASSERT_EQ(compiled.errors.size(), 1u);
  EXPECT_EQ(compiled.errors[0].message, "重複定義START");
  EXPECT_EQ(compiled.errors[0].line, 2);
}

TEST(CompilerTest, LabelsBeyondTheTwoHundredFiftySixthAreReported) {
  std::string source;
  // 257 labels, L0 to L256: only the first 256 are kept, and L256 is reported.
  for (int i = 0; i < 257; ++i) source += ":L" + std::to_string(i) + "\n";
  Compiled compiled = CompileText(source);
  EXPECT_EQ(compiled.script.labelNames.size(), 256u);
  ASSERT_EQ(compiled.errors.size(), 1u);
  EXPECT_EQ(compiled.errors[0].message, "ラベル数が256超L256");
}

// Puts all the "{" lines first, then as many "}" lines, one per line, so Nested(n) has 2n lines.
std::string Nested(int levels) {
  std::string source;
  for (int i = 0; i < levels; ++i) source += "{\n";
  for (int i = 0; i < levels; ++i) source += "}\n";
  return source;
}

TEST(CompilerTest, NineBlocksNestTheTenthIsRejected) {
  Compiled nine = CompileText(Nested(9));
  EXPECT_TRUE(nine.errors.empty()) << testing::PrintToString(nine.ErrorTexts());
  std::vector<RecordBytes> records = Records(nine.script);
  EXPECT_EQ(records[8].body[0], kOpBlockOpen);
  EXPECT_EQ(records[9].body[0], kOpBlockClose);

  Compiled ten = CompileText(Nested(10));
  records = Records(ten.script);
  EXPECT_EQ(records[9], (RecordBytes{9, {kOpNop}}));
  ASSERT_EQ(ten.errors.size(), 2u);
  EXPECT_EQ(ten.errors[0].message, "ブロックネストが10段を超えた。{");
  EXPECT_EQ(ten.errors[0].line, 9);
  EXPECT_EQ(ten.errors[1].message, "ブロック { } がおかしい。}");  // the tenth "}" finds depth 0
  EXPECT_EQ(ten.errors[1].line, 19);
}

// Each block left open is reported at the line of its "{", innermost first.
TEST(CompilerTest, UnclosedBlockIsReportedWhereItOpened) {
  Compiled compiled = CompileText("=\n{\n=\n{\n=\n{\n}");
  ASSERT_EQ(compiled.errors.size(), 2u);
  EXPECT_EQ(compiled.errors[0].message, "ブロック { } がおかしい。{");
  EXPECT_EQ(compiled.errors[0].line, 3);
  EXPECT_EQ(compiled.errors[1].line, 1);
}

TEST(CompilerTest, BlockRecordsPointAcrossTheBlock) {
  // IF and LOOP blocks: "{" holds the offset after its "}", "}" the offset after "{" or of
  // the LOOP record.
  Compiled compiled = CompileText("@LOOP V1 < 3\n{\n!V1 = V1 + 1\n}\n@IF V1 = 3\n{\n=\n}");
  std::vector<RecordBytes> records = Records(compiled.script);
  EXPECT_EQ(records[0].body[0], kOpLoop);
  // Offsets with a 3-byte header per record: LOOP runs from 0 to 10, "{" from 10 to 17, the
  // assignment from 17 to 30 and "}" from 30 to 37, so "{" holds 37 and its "}" holds 0, the LOOP
  // record.
  EXPECT_EQ(records[1], (RecordBytes{1, {kOpBlockOpen, kBlockLoop, 37, 0}}));
  EXPECT_EQ(records[3], (RecordBytes{3, {kOpBlockClose, kBlockLoop, 0, 0}}));
  // IF runs from 37 to 47, "{" from 47 to 54, "=" from 54 to 58 and "}" from 58 to 65, so "{"
  // holds 65 and "}" holds 54, the offset after "{".
  EXPECT_EQ(records[5], (RecordBytes{5, {kOpBlockOpen, kBlockIf, 65, 0}}));
  EXPECT_EQ(records[7], (RecordBytes{7, {kOpBlockClose, kBlockIf, 54, 0}}));
}

TEST(CompilerTest, IfLineSplitsIntoTwoRecords) {
  Compiled compiled = CompileText("@IF V1 = 1 @JMP a\n@IF V2 > 0 !V3 = 4\n@LOOP");
  std::vector<RecordBytes> records = Records(compiled.script);
  EXPECT_EQ(records[0], (RecordBytes{0, {kOpIf, 0, 1, 245, 235, 1, 255}}));
  // The statement after the condition becomes a second record on the same line, and its target is
  // stored upper-cased as string 0.
  EXPECT_EQ(records[1], (RecordBytes{0, {kOpJmp, 0, 0, 0}}));
  EXPECT_EQ(records[2], (RecordBytes{1, {kOpIf, 0, 2, 247, 235, 0, 255}}));
  EXPECT_EQ(records[3], (RecordBytes{1, {kOpAssign, 0, 3, 245, 235, 4, 255}}));
  // An empty LOOP condition is the always-true one.
  EXPECT_EQ(records[4], (RecordBytes{2, {kOpLoop, 0, 0, 0xF5, 0, 0, 0xFF}}));
  EXPECT_EQ(compiled.script.strings[0], "A");
}

TEST(CompilerTest, LineKinds) {
  struct Case {
    const char* line;
    Bytes body;
  };
  // Comment lines with ";" or "/" keep their text as string 0, while "//" lines and
  // whitespace-only lines become blank records. A half- or full-width "$" with a digit after ">"
  // names a player name slot, and any other ">" text is a speaker. "<()" stores only the end byte
  // as its condition, and a case without text stores 0xFFFF as its string.
  const Case cases[] = {
      {"\\", {kOpPageWait}},
      {"=", {kOpLineWait}},
      {"; note", {kOpKept, 0, 0}},
      {"/ note", {kOpKept, 0, 0}},
      {"// gone", {kOpBlank}},
      {"  \t", {kOpBlank}},
      {">$2", {kOpPlayerName, 2}},
      {">＄３", {kOpPlayerName, 3}},
      {">Taro", {kOpSpeaker, 0, 0}},
      {"●Yes", {kOpCase, 0, 0, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
      {"<()No", {kOpCase, 0, 0, 0xFF}},
      {"<(V1=2)", {kOpCase, 0xFF, 0xFF, 0x00, 0x01, 0xF5, 0xEB, 0x02, 0xFF}},
      {"@CLICK ;; a comment", {kOpClick}},
  };
  for (const Case& c : cases) {
    Compiled compiled = CompileText(c.line);
    EXPECT_EQ(Records(compiled.script).at(0).body, c.body) << c.line;
    EXPECT_TRUE(compiled.errors.empty()) << c.line;
  }
}

TEST(CompilerTest, SpeakerBracketModes) {
  struct Case {
    int mode;
    Bytes body;
    const char* text;  // the stored text, or "" for none
  };
  // Mode 0 keeps the line as a message, mode 1 makes a speaker record holding only the bracketed
  // name, and mode 2 makes a speaker record holding the whole line.
  const Case cases[] = {
      {0, {kOpText, 0, 0}, "【太郎】ここ"},
      {1, {kOpSpeaker, 0, 0}, "太郎"},
      {2, {kOpSpeaker, 0, 0}, "【太郎】ここ"},
  };
  for (const Case& c : cases) {
    Compiled compiled = CompileText("【太郎】ここ", CompilerSettings{1, c.mode});
    EXPECT_EQ(Records(compiled.script).at(0).body, c.body) << c.mode;
    EXPECT_EQ(compiled.script.strings.at(0), Sjis(c.text)) << c.mode;
  }
}

TEST(CompilerTest, DefinesReplaceTheFirstOccurrenceOnLaterLines) {
  Compiled compiled = CompileText("Hello, #NAME.\n#NAME Taro\nHello, #NAME.\nHello, NAME.\n#NAME Jiro\n#X\t1\n#X+#X");
  // A define only affects lines after its own, and replaces only the first "#NAME" it finds, so
  // "NAME" without "#" and the second "#X" stay. A "#" line whose name is already defined is
  // expanded first, so "#NAME Jiro" becomes the message "Taro Jiro" rather than a new define.
  // Define lines also enter the string table, "#NAME TARO" upper-cased.
  const std::vector<std::string> expected = {"Hello, #NAME.", "#NAME TARO", "Hello, Taro.", "Hello, NAME.",
                                             "Taro Jiro",     "#X\t1",      "1+#X"};
  EXPECT_EQ(compiled.script.strings, expected);
  // "#NAME Jiro" was rewritten into a message line.
  EXPECT_EQ(Records(compiled.script)[7].body, (Bytes{kOpText, 4, 0}));
}

TEST(CompilerTest, GlobalDefinesComeFromDefBeforeLocalOnes) {
  ScriptCompiler compiler;
  // "not a define" adds nothing, and a local line that starts with a global define's name is
  // expanded rather than read as a new define.
  compiler.LoadGlobalDefines({"#IGNORED first", "#WHO\tworld", "not a define", "#MARK !"});
  Compiled out;
  compiler.Compile(SplitSourceLines("#WHO there\nhello #WHO#MARK"), out.script, out.errors);
  // The first line became "world there": a message.
  EXPECT_EQ(out.script.strings, (std::vector<std::string>{"world there", "hello world!"}));
}

TEST(CompilerTest, RuleFilesBecomeStringTables) {
  // Under "#RULE_ETC" the code is a single zero byte and each kept line becomes an upper-cased
  // string. ";;" and "//" cut off the rest of a line, ";" lines and empty lines are dropped, and a
  // run of tabs and blanks becomes one blank, which keeps the blank before ";;" in "ABC DEF ". The
  // "#RULE_SPR" line adds no string, and sourceLines still counts all 8 lines.
  Compiled etc = CompileText("#RULE_ETC\nabc\t def ;; note\n; skipped\n\nxyz//cut\nabc\t def\n#RULE_SPR\nsp1,2");
  EXPECT_EQ(etc.script.code, Bytes{0});
  EXPECT_EQ(etc.script.strings, (std::vector<std::string>{"#RULE_ETC", "ABC DEF ", "XYZ", "ABC DEF", "SP1,2"}));
  EXPECT_EQ(etc.script.sourceLines, 8);

  Compiled dic = CompileText("#RULE_DIC\nword\n\nnext");
  // Under "#RULE_DIC" an empty line stays as an empty string.
  EXPECT_EQ(dic.script.strings, (std::vector<std::string>{"#RULE_DIC", "WORD", "", "NEXT"}));
}

TEST(CompilerTest, RecordsLongerThan255BytesBecomeNoOperations) {
  std::string sum = "!V1 = 1";
  // Worked size: the opcode, V1, the operator and the constant 1 take 6 bytes, 130 additions take
  // 390 and the end byte 1, so the body is 397 bytes, past 255.
  for (int i = 0; i < 130; ++i) sum += "+V2";  // three bytes each
  std::string select = "@SELECT\n{\n";
  // 130 cases need 260 slot bytes; with the exit slot and the four leading bytes that is 266.
  for (int i = 0; i < 130; ++i) select += "<a\n";  // two slot bytes each
  Compiled compiled = CompileText(sum + "\n" + select + "}\n=");
  std::vector<RecordBytes> records = Records(compiled.script);
  EXPECT_EQ(records[0].body, (Bytes{kOpNop}));
  EXPECT_EQ(records[1].body, (Bytes{kOpNop}));
  EXPECT_EQ(records.back().body, kEnd);
  ASSERT_EQ(compiled.errors.size(), 2u);
  EXPECT_EQ(compiled.errors[0].message, "コマンドが長すぎる");
  // The case lines still compile; the slots that pointed into the dropped record are gone.
  EXPECT_EQ(records[3].body[0], kOpCase);
}

TEST(CompilerTest, ALineWithATooLongRecordIsOneNoOperation) {
  // An IF whose condition outgrows its record must not leave its statement to run without it:
  // the whole line is refused, and so is a line whose chained statement is too long.
  std::string condition = "V1 = 1";
  for (int i = 0; i < 130; ++i) condition += "+V2";
  std::string sum = "!V3 = 1";
  for (int i = 0; i < 130; ++i) sum += "+V2";
  const std::string lines[] = {"@IF " + condition + " @JMP A", "@IF " + condition + " !V3 = 4",
                               "@IF V1 = 1 @IF V2 = 1 " + sum, "@IF V1 = 1 " + sum,
                               "!V1[2] = 3",  // brackets: the line would run as something else
                               "@IF V1[2] = 3 @JMP A"};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.substr(0, 30));
    Compiled compiled = CompileText(line + "\n=");
    std::vector<RecordBytes> records = Records(compiled.script);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (RecordBytes{0, {kOpNop}}));
    EXPECT_EQ(records[1], (RecordBytes{1, {kOpLineWait}}));
    ASSERT_EQ(compiled.errors.size(), 1u);
    EXPECT_EQ(compiled.errors[0].line, 0);
  }
}

TEST(CompilerTest, ChainedIfsEachGovernTheNext) {
  // The lower-case "@if" is read as an IF too, and each IF record carries its own condition in
  // order.
  Compiled compiled = CompileText("@IF V1 = 1 @IF V2 = 2 @if V3 = 3 !V4 = 4 @JMP a");
  std::vector<RecordBytes> records = Records(compiled.script);
  ASSERT_EQ(records.size(), 5u);  // three IFs, the jump (the "!" before an "@" is not read), END
  EXPECT_EQ(records[0], (RecordBytes{0, {kOpIf, 0, 1, 245, 235, 1, 255}}));
  EXPECT_EQ(records[1], (RecordBytes{0, {kOpIf, 0, 2, 245, 235, 2, 255}}));
  EXPECT_EQ(records[2], (RecordBytes{0, {kOpIf, 0, 3, 245, 235, 3, 255}}));
  EXPECT_EQ(records[3], (RecordBytes{0, {kOpJmp, 0, 0, 0}}));
  EXPECT_TRUE(compiled.errors.empty()) << testing::PrintToString(compiled.ErrorTexts());
}

TEST(CompilerTest, CaseLinesAreReadAlikeByTheBlockAndTheLine) {
  // The block command's case scan reads a line's indent as the line itself is read: blanks, then
  // tabs. A blank after a tab stays, so that line is a message in both readings.
  struct Case {
    const char* indent;
    int cases;
  };
  // With a blank after a tab the line no longer starts with "<" once its indent is read, so SELECT
  // counts no case and the line compiles as a message.
  for (const Case c : {Case{"", 1}, Case{"\t", 1}, Case{"  ", 1}, Case{" \t", 1}, Case{"\t ", 0}}) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.indent)));
    Compiled compiled = CompileText(std::string("@SELECT\n{\n") + c.indent + "<a\n}");
    std::vector<RecordBytes> records = Records(compiled.script);
    // Byte 3 of the SELECT body is its case count.
    EXPECT_EQ(records[0].body[3], c.cases);                       // the count byte
    EXPECT_EQ(records[2].body[0], c.cases == 1 ? kOpCase : kOpText);  // the line itself
  }
}

TEST(CompilerTest, UnclosedBlockCommandsFindTheirCasesAndExit) {
  // Each SELECT's block is never closed: its cases are the lines inside it, its exit the END.
  Compiled compiled = CompileText("@SELECT\n{\n<a\n@SELECT\n{\n<b\n<c");
  std::vector<RecordBytes> records = Records(compiled.script);
  ASSERT_EQ(records.size(), 8u);
  // The END record is 4 bytes, a 3-byte header and its opcode, and the code ends in one zero byte,
  // so END starts 5 bytes before the end.
  const uint16_t end = static_cast<uint16_t>(compiled.script.code.size() - 1 - 4);  // END record
  auto word = [](const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
  EXPECT_EQ(records[0].body[3], 1);
  // With one case the exit slot is at body bytes 6 and 7, after the case slot at 4.
  EXPECT_EQ(word(records[0].body, 6), end);
  EXPECT_EQ(records[3].body[3], 2);
  // With two cases the exit slot moves to bytes 8 and 9.
  EXPECT_EQ(word(records[3].body, 8), end);
}

TEST(CompilerTest, WebAddressesKeepTheSlashesAfterTheirScheme) {
  // In a WEB line "//" right after "http:" or "https:" belongs to the address; any other "//"
  // starts a comment, as it does in every other line.
  struct Case {
    const char* line;
    const char* address;
  };
  // Only "http:" and "https:", in either case, keep the slashes after them. A line starting with
  // "*" is read as a command, with blanks and tabs skipped before its name.
  const Case cases[] = {
      {"@WEB http://example.com/a?b=C", "http://example.com/a?b=C"},
      {"@WEB HTTPS://example.com/x // comment", "HTTPS://example.com/x"},
      {"@WEB https://a.org/p//q", "https://a.org/p"},
      {"*\tweb  http://a.org/ ;; note", "http://a.org/"},
      {"@WEB ftp://a.org", "ftp:"},  // not an address the engine opens; cut as a comment
  };
  for (const Case& c : cases) {
    Compiled compiled = CompileText(c.line);
    ASSERT_EQ(compiled.script.strings.size(), 1u) << c.line;
    EXPECT_EQ(compiled.script.strings[0], c.address) << c.line;
  }
  // A jump target gets no such exception: "//" cuts it off and the rest is upper-cased.
  Compiled jump = CompileText("@JMP http://a.org");
  EXPECT_EQ(jump.script.strings.at(0), "HTTP:");
}

TEST(CompilerTest, CodeLongerThan60000BytesFailsTheCompile) {
  std::string source;
  // 13000 records of 10 bytes each, a 3-byte header and a 7-byte assignment body, make 130000
  // bytes, past the 60000 limit.
  for (int i = 0; i < 13000; ++i) source += "!V1=2\n";  // 10 bytes per record
  Compiled compiled = CompileText(source);
  EXPECT_FALSE(compiled.ok);
  EXPECT_EQ(compiled.errors.at(0).message, "コードが60000バイトを超えた");
}

TEST(CompilerTest, SplitSourceLinesHandlesEveryLineEnd) {
  // CR LF, LF and a lone CR each end one line; a final line end adds no empty line, but an empty
  // line between two ends stays.
  EXPECT_EQ(SplitSourceLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitSourceLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitSourceLines("").empty());
}

TEST(CompilerTest, CompileScriptNeedsDefOnTheFirstCall) {
  // The map holds only upper-case names, so looking up "main" only succeeds if the name is
  // upper-cased first.
  std::map<std::string, std::vector<std::string>> sources = {{"MAIN", {"hello"}}};
  SourceLookup lookup = [&](const std::string& name) -> std::optional<std::vector<std::string>> {
    auto found = sources.find(name);
    if (found == sources.end()) return std::nullopt;
    return found->second;
  };
  ScriptCompiler compiler;
  CompiledScript out;
  std::vector<CompileError> errors;
  // Without a "_DEF" source the compile fails, even though MAIN exists.
  EXPECT_FALSE(compiler.CompileScript("main", lookup, out, errors));
  sources["_DEF"] = {"defines"};
  EXPECT_TRUE(compiler.CompileScript("main", lookup, out, errors));
  // A name with no source fails too, even after "_DEF" is present.
  EXPECT_FALSE(compiler.CompileScript("missing", lookup, out, errors));
}

}  // namespace
}  // namespace tova::test
