// Every row of commands.def: a sample line compiles to a record carrying the row's code, and
// disassembles back to the command's name and operands. A row without a sample fails, so a new
// command arrives with its own case here.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "script/disassembler.h"
#include "script/opcodes.h"
#include "script_fixture.h"

namespace tova::test {
namespace {

// One row of commands.def, reduced to the identifier and the numeric code the test looks up and
// checks.
struct Row {
  const char* id;
  int code;
};

// Expands commands.def with all four entry kinds mapped onto Row. An alias has no code of its own,
// so it takes its owner's through the kOp##Owner constant, and an alias row therefore expects the
// same code as its owner.
const Row kRows[] = {
#define TOVA_RECORD(Id, code, shown, layout, handler) {#Id, code},
#define TOVA_BLOCK(Id, name, code, layout, handler) {#Id, code},
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) {#Id, code},
#define TOVA_ALIAS(Id, name, Owner, layout, Rule) {#Id, kOp##Owner},
#include "script/commands.def"
};

// A hand-written case for one row: the source to compile, the disassembly expected for one of its
// records, which record that is, and the error the compiler must report, if any.
struct Sample {
  const char* source;  // UTF-8 lines
  const char* shown;   // the record's disassembly after its line number: code, name, operands
  // Most samples look at the first record. BlockClose uses 1 because "{" is record 0 and "}" is
  // record 1.
  int record = 0;      // which record of the source
  // Empty means the compile must report no errors. Otherwise exactly one error with this text is
  // expected, as for the Nop sample "@BG ,5".
  const char* error = "";
};

// Keyed by the row's identifier. A key with no matching row makes the final size comparison in the
// test fail.
const std::map<std::string, Sample> kSamples = {
    // Records of the line syntax.
    {"Nop", {"@BG ,5", "0 NOP", 0, "パラメータ不正"}},
    {"Text", {"hello", "1 TEXT \"hello\""}},
    {"Kept", {"; note", "2 KEPT \"; NOTE\""}},
    {"Blank", {"", "3 BLANK"}},
    {"PageWait", {"\\", "4 PAGEWAIT"}},
    {"LineWait", {"=", "5 LINEWAIT"}},
    {"Assign", {"!V1=2", "6 ASSIGN V1 = 2"}},
    {"Label", {":here", "7 LABEL :here"}},
    {"BlockOpen", {"{\n}", "8 { 0 @000E"}},
    {"BlockClose", {"{\n}", "9 } 0 @0007", 1}},
    {"Case", {"<a", "10 CASE \"a\" (V0 = V0)"}},
    {"PlayerName", {">$1", "12 NAME 1"}},
    {"Speaker", {">Bob", "13 SPEAKER \"BOB\""}},
    {"Unknown", {"@nosuch", "14 UNKNOWN \"@nosuch\"", 0, "Syntax: NOSUCH"}},
    {"ObjAnim", {"@OBJ_MOV 1,0,0,0,0", "61 OBJ_ANIM 2 1 0 0 0 0"}},
    // Block commands.
    {"Select", {"@SELECT V4\n{\n<a\n}", "33 SELECT V4 cases @0012 exit @001E"}},
    {"ClickMap", {"@CLICKMAP map1\n{\n<a\n}", "34 CLICKMAP \"MAP1\" cases @0012 exit @001E"}},
    {"Switch", {"@SWITCH\n{\n<a\n}", "42 SWITCH cases @0010 exit @001C"}},
    {"Cjmp", {"@CJMP\n{\n<a\n}", "52 CJMP S6 cases @0012 exit @001E"}},
    // Command names.
    {"Bg", {"@BG s000,5", "16 BG 5 \"S000\""}},
    {"Gra", {"@GRA s001", "16 BG 1 \"S001\""}},
    {"BgKeep", {"@BGKEEP s000,300", "17 BGKEEP 130 \"S000\""}},
    {"Spr", {"@SPR a,-,c,8", "18 SPR 8 [\"A\", \"-\", \"C\"]"}},
    {"Clrs", {"@CLRS 3", "19 CLRS 3"}},
    {"Clrb", {"@CLRB", "19 CLRS 1"}},
    {"Cv", {"@CV v001", "20 CV \"V001\""}},
    {"Se", {"@SE se1", "21 SE \"SE1\""}},
    {"SeLoop", {"@SELOOP rain,2", "22 SELOOP \"RAIN\" 2"}},
    {"SeOff", {"@SEOFF 2", "23 SEOFF 2"}},
    {"Xfade", {"@XFADE 1", "24 XFADE"}},
    {"Music", {"@MUSIC -30", "25 MUSIC -30"}},
    {"Jmp", {"@JMP next", "26 JMP 0 \"NEXT\""}},
    {"Chain", {"@CHAIN next:lbl", "26 JMP 1 \"NEXT:LBL\""}},
    {"Call", {"@CALL sub", "27 CALL \"SUB\""}},
    {"Go", {"@GO lbl", "28 GO \"LBL\""}},
    {"If", {"@IF V1 = 1", "29 IF V1 = 1"}},
    {"Else", {"@ELSE", "30 ELSE"}},
    {"End", {"@END", "31 END"}},
    {"Return", {"@RETURN", "31 END"}},
    {"Stop", {"@STOP", "32 STOP"}},
    {"Shake", {"@SHAKE 1,20,300", "35 SHAKE 1 20 300"}},
    {"WinOpen", {"@WIN_OPEN 2", "36 WIN_OPEN 2"}},
    {"WinClose", {"@WIN_CLOSE -1", "37 WIN_CLOSE -1"}},
    {"Sleep", {"@SLEEP 500", "38 SLEEP 500"}},
    {"Until", {"@UNTIL CV", "39 UNTIL 1"}},
    {"GameInit", {"@GAMEINIT", "40 GAMEINIT"}},
    {"Loop", {"@LOOP V2 < 3", "41 LOOP V2 < 3"}},
    {"Bring", {"@BRING 1,2,FAST", "43 BRING 0 [1, 2]"}},
    {"Title", {"@TITLE Chapter 1", "44 TITLE \"CHAPTER1\""}},
    {"SaveCtrl", {"@SAVECTRL 1", "45 SAVECTRL 1"}},
    {"Mask", {"@MASK rule1", "46 MASK \"RULE1\""}},
    {"Map", {"@MAP town", "47 MAP \"TOWN\""}},
    {"DbgMode", {"@DBG_MODE 1", "48 DBG_MODE 1"}},
    {"GameClr", {"@GAMECLR", "49 GAMECLR"}},
    {"ExitGame", {"@EXITGAME", "50 EXITGAME"}},
    {"Load", {"@LOAD 3", "51 LOAD 3"}},
    {"CjmpName", {"@CJ\tMP", "0 NOP"}},  // a record without a code
    {"SetName", {"@SETNAME Who?,2", "53 SETNAME \"WHO?\" 2"}},
    {"Config", {"@CONFIG", "54 CONFIG"}},
    {"Viewer", {"@VIEWER 2", "55 VIEWER 2"}},
    {"Ovr", {"@OVR ov1,3", "56 OVR 3 \"OV1\""}},
    {"Watch", {"@WATCH 3,V5", "57 WATCH 3 V5"}},
    {"ObjSet", {"@OBJ_SET 1,ob,10,-20,7", "59 OBJ_SET 1 \"OB\" 10 -20 7"}},
    {"ObjDel", {"@OBJ_DEL -1", "60 OBJ_DEL 255"}},
    {"ObjIn", {"@OBJ_IN 1,100,2,3,4", "61 OBJ_ANIM 0 1 100 2 3 4"}},
    {"ObjOut", {"@OBJ_OUT 1,1,1,1,1", "61 OBJ_ANIM 1 1 1 1 1 1"}},
    {"ObjMov", {"@OBJ_MOV 1,0,0,0,0", "61 OBJ_ANIM 2 1 0 0 0 0"}},
    {"Anim", {"@ANIM #op", "65 ANIM \"#OP\""}},
    {"Maintenance", {"@MAINTENANCE 1", "66 MAINTENANCE 1"}},
    {"Break", {"@BREAK", "67 BREAK"}},
    {"MakeMask", {"@MAKE_MASK 4", "68 MAKE_MASK 4"}},
    {"TwSet", {"@TW_SET 1", "69 TW_SET 1"}},
    {"Web", {"@WEB example.org/Page", "70 WEB \"example.org/Page\""}},
    {"Face", {"@FACE f1,0", "71 FACE 0 \"F1\""}},
    {"Vsync", {"@VSYNC", "72 VSYNC"}},
    {"Obj", {"@OBJ 1,V2,3,4", "73 OBJ [#1, V2, #3, #4]"}},
    {"Special", {"@SPECIAL 5", "74 SPECIAL 5"}},
    {"Scroll", {"@SCROLL sc,2,3", "75 SCROLL \"SC\" 2 3"}},
    {"RollMode", {"@ROLLMODE 1,10,300", "76 ROLLMODE 1 10 300 44"}},
    {"GraEntry", {"@GRA_ENTRY cg01", "77 GRA_ENTRY \"CG01\""}},
    {"Game", {"@GAME", "78 GAME"}},
    {"Update", {"@UPDATE 300", "79 UPDATE 130"}},
    {"InSpr", {"@IN_SPR 1,500,10", "80 IN_SPR 1 500 10 0"}},
    {"OutSpr", {"@OUT_SPR 2,100,0,0", "81 OUT_SPR 2 100 0 0"}},
    {"MovSpr", {"@MOV_SPR 3,100,-5,6", "82 MOV_SPR 3 100 -5 6"}},
    {"Click", {"@CLICK", "83 CLICK"}},
    {"Cls", {"@CLS", "84 CLS"}},
    {"PosSpr", {"@POS_SPR 1,2,3,4", "85 POS_SPR 1 2 3 4"}},
    {"Mfade", {"@MFADE 500,rule2", "86 MFADE 500 \"RULE2\""}},
    {"Char", {"@CHAR 2,ch,100,200", "87 CHAR 2 \"CH\" 100 200"}},
    {"DelChar", {"@DEL_CHAR -1", "88 DEL_CHAR 255"}},
    {"MemClr", {"@MEMCLR", "89 MEMCLR"}},
    {"Multi", {"@MULTI m1", "90 MULTI \"M1\""}},
    {"ChgTw", {"@CHG_TW win,1,2,3,4,5,6,7,8,9,10", "91 CHG_TW \"WIN\" 1 2 3 4 5 6 7 8 9 10"}},
    {"TwMode", {"@TW_MODE 2", "92 TW_MODE 2"}},
    {"TransSpr", {"@TRANS_SPR 1,128", "93 TRANS_SPR 1 128"}},
    {"ZoomSpr", {"@ZOOM_SPR 1,512,9", "94 ZOOM_SPR 1 512 9"}},
    {"Dict", {"@DICT 5", "95 DICT 5"}},
    {"SaveThmb", {"@SAVE_THMB th", "96 SAVE_THMB \"TH\""}},
    {"LpSeFo", {"@LPSEFO 1000,2", "97 LPSEFO 1000 2"}},
    {"BgZoom", {"@BGZOOM 512,100,-1,2", "99 BGZOOM 512 100 -1 2"}},
    {"LpSeFi", {"@LPSEFI lp,500,3", "100 LPSEFI \"LP\" 500 3"}},
    {"LpSeXf", {"@LPSEXF lp,200", "101 LPSEXF \"LP\" 200"}},
};

// A disassembly line without its offset and source line, blanks collapsed.
std::string Shown(const std::string& line) {
  // Drops the first three whitespace-separated words and joins the rest with single spaces, so
  // padded columns such as "LABEL       :top" compare as "LABEL :top". Blanks inside quoted
  // operands collapse the same way.
  std::istringstream in(line);
  std::string word, out;
  // The loop body is empty: the condition does the skipping and stops early on a short line, which
  // then yields an empty string.
  for (int skip = 0; skip < 3 && in >> word; ++skip) {}
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

TEST(CommandRowsTest, EveryRowCompilesToItsCodeAndDisassemblesBack) {
  std::map<std::string, int> seen;
  for (const Row& row : kRows) {
    // Names the row in every failure message from this iteration.
    SCOPED_TRACE(row.id);
    // seen counts each identifier, so a second row with the same one fails here and still counts
    // only once in the final size check.
    EXPECT_EQ(++seen[row.id], 1) << "two rows with one id";
    auto sample = kSamples.find(row.id);
    // Fatal, so a row added to commands.def without a sample stops the test with its id in the
    // trace.
    ASSERT_NE(sample, kSamples.end()) << "no sample for this row";
    const Sample& s = sample->second;

    Compiled compiled = CompileText(std::string(s.source) + "\n");
    std::vector<std::string> errors = compiled.ErrorTexts();
    // A sample with an error expects exactly one entry, "0:" followed by its text. Any other
    // error, or an extra one, fails the check.
    EXPECT_EQ(errors, *s.error ? std::vector<std::string>{std::string("0:") + s.error} : std::vector<std::string>{});

    std::vector<RecordBytes> records = Records(compiled.script);
    // s.record must name an existing record before it is indexed.
    ASSERT_GT(records.size(), static_cast<size_t>(s.record));
    const RecordBytes& record = records[static_cast<size_t>(s.record)];
    // The CjmpName sample, which has a tab inside the name, must give a record with an empty body,
    // yet it still disassembles as "0 NOP".
    if (std::string(row.id) == "CjmpName") {
      EXPECT_TRUE(record.body.empty());
    } else {
      ASSERT_FALSE(record.body.empty());
      // The first body byte is the command code, which must equal the row's.
      EXPECT_EQ(record.body[0], row.code);
    }

    // The line at the record's index is taken as that record's disassembly, which relies on one
    // line per record.
    std::vector<std::string> lines = DisassembleCode(compiled.script);
    ASSERT_GT(lines.size(), static_cast<size_t>(s.record));
    EXPECT_EQ(Shown(lines[static_cast<size_t>(s.record)]), s.shown);
  }
  // Every row found a sample and seen holds each identifier once, so equal sizes mean no sample is
  // left without a row.
  EXPECT_EQ(seen.size(), kSamples.size()) << "a sample names no row";
}

}  // namespace
}  // namespace tova::test
