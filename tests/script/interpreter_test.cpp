// The interpreter: stepping, blocks, choices, jumps and calls, read marks, saved form.
#include <gtest/gtest.h>

#include "script/interpreter_save.h"
#include "script/opcodes.h"
#include "text/click_map.h"
#include "script_fixture.h"

namespace tova::test {
namespace {

class InterpreterTest : public testing::Test {
 protected:
  Engine& engine() { return host_.engine(); }
  Variables& vars() { return host_.vars(); }
  ScriptState& script() { return host_.script(); }

  // Compiles MAIN from the source, starts it and runs it until the story idles.
  void Run(const std::string& source) {
    host_.Add("MAIN", source);
    host_.Start("MAIN");
    host_.RunToEnd();
  }

  ScriptEngine host_;
};

TEST_F(InterpreterTest, LoopOfAssignmentsRunsInOneSlice) {
  host_.Add("MAIN", "!V1 = 0\n@LOOP V1 < 1000\n{\n!V1 = V1 + 1\n@IF V1 % 2 = 0 !V2 = V2 + 1\n}\n@END");
  host_.Start("MAIN");
  int steps = host_.RunSlice(100000);
  EXPECT_EQ(vars().v[1], 1000);
  EXPECT_EQ(vars().v[2], 500);
  EXPECT_GT(steps, 5000);
  EXPECT_EQ(script().blockDepth, 0);
  EXPECT_EQ(engine().state.gameMode, kModeIdle);  // END at the top level
}

TEST_F(InterpreterTest, IfGovernsExactlyTheNextRecord) {
  struct Case {
    const char* source;
    int v1;
    int v2, v3;
  };
  const Case cases[] = {
      // A single statement on the IF line; the next line always runs.
      {"@IF V1 = 1 @JMP NOWHERE\n!V2 = 5", 0, 5, 0},
      // Block IF and ELSE.
      {"@IF V1 = 1\n{\n!V2 = 1\n}\n@ELSE\n{\n!V3 = 1\n}", 1, 1, 0},
      {"@IF V1 = 1\n{\n!V2 = 1\n}\n@ELSE\n{\n!V3 = 1\n}", 0, 0, 1},
      // ELSE pairs only with block IFs: after a single-statement IF it always skips.
      {"@IF V1 = 1 !V2 = 1\n@ELSE\n!V3 = 1", 0, 0, 0},
      {"@IF V1 = 1 !V2 = 1\n@ELSE\n!V3 = 1", 1, 1, 0},
      // A comment between IF and "{" is the statement; the block then runs.
      {"@IF V1 = 1\n; note\n{\n!V2 = 1\n}", 0, 1, 0},
  };
  for (const Case& c : cases) {
    ScriptEngine host;
    host.Add("MAIN", c.source);
    host.vars().v[1] = static_cast<int16_t>(c.v1);
    host.Start("MAIN");
    host.RunToEnd();
    EXPECT_EQ(host.vars().v[2], c.v2) << c.source << " V1=" << c.v1;
    EXPECT_EQ(host.vars().v[3], c.v3) << c.source << " V1=" << c.v1;
    EXPECT_EQ(host.script().blockDepth, 0) << c.source;
    EXPECT_EQ(host.script().slots[0].name, "MAIN");
  }
}

const char* kSelect =
    "@SELECT V4\n{\n<(V1=0)First\n!V5 = 1\n<(V1=1)Second\n!V5 = 2\n<Third\n!V5 = 3\n<cancel\n!V5 = 9\n}\n!V6 = 1";

TEST_F(InterpreterTest, SelectOffersTrueCasesAndTakesCancelAside) {
  host_.Add("MAIN", kSelect);
  host_.Start("MAIN");
  EXPECT_EQ(StepScript(engine()), kStepStop);
  EXPECT_EQ(engine().state.gameMode, kModeChoice);
  EXPECT_EQ(script().blockDepth, 1);
  EXPECT_EQ(script().choiceCount[1], 2);
  EXPECT_EQ(script().choiceText[1][0], "First");
  EXPECT_EQ(script().choiceText[1][1], "Third");
  EXPECT_EQ((std::vector<int>(script().caseVisible, script().caseVisible + 5)), (std::vector<int>{1, 0, 1, 0, 0}));
  EXPECT_NE(script().cancelTarget, 0);

  ASSERT_TRUE(TakeChoice(engine(), 1));
  host_.RunToEnd();
  EXPECT_EQ(vars().v[5], 3);
  EXPECT_EQ(vars().v[6], 1);  // the next case line left the block at its "}"
  EXPECT_EQ(script().blockDepth, 0);
  EXPECT_FALSE(TakeChoice(engine(), 2));
}

TEST_F(InterpreterTest, BlocksOfferingNothingGoOnAfterTheBlock) {
  // V7 counts the passes over the top: a story sent back there would show it.
  const char* cases[] = {
      "!V7 = V7 + 1\n@SELECT\n{\n<(V1=1)Hidden\n!V5 = 1\n}\n!V6 = 1",
      "!V7 = V7 + 1\n@SELECT\n{\n<cancel\n!V5 = 1\n}\n!V6 = 1",
      "!V7 = V7 + 1\n@CLICKMAP TOWN\n{\n<(V1=1)Hidden\n!V5 = 1\n}\n!V6 = 1",
      // A click map that cannot be shown: there is no "_MAP" here.
      "!V7 = V7 + 1\n@CLICKMAP TOWN\n{\n<Bridge\n!V5 = 1\n}\n!V6 = 1",
  };
  for (const char* source : cases) {
    SCOPED_TRACE(source);
    ScriptEngine host;
    host.engine().script.calls.openClickMap = [](Engine& e, int, const std::string& name) { OpenClickMap(e, name); };
    host.Add("MAIN", source);
    host.Start("MAIN");
    host.RunToEnd();
    EXPECT_EQ(host.vars().v[5], 0);
    EXPECT_EQ(host.vars().v[6], 1);
    EXPECT_EQ(host.vars().v[7], 1);
    EXPECT_EQ(host.script().blockDepth, 0);
    EXPECT_EQ(host.engine().state.gameMode, kModeIdle);  // the END at the top, not a nesting error
  }
}

TEST_F(InterpreterTest, RefusedLinesRunNothing) {
  // An IF too long to compile never runs its statement; brackets (indexed variables) do not
  // run as if they were absent. The line after each runs.
  std::string condition = "V1 = 1";
  for (int i = 0; i < 130; ++i) condition += "+V2";
  for (const std::string& line : {"@IF " + condition + " !V3 = 4", std::string("!V3[1] = 4"),
                                  std::string("@IF V1[0] = 0 !V3 = 4")}) {
    SCOPED_TRACE(line.substr(0, 30));
    ScriptEngine host;
    host.Add("MAIN", line + "\n!V4 = 1", {}, false);
    host.Start("MAIN");
    host.RunToEnd();
    EXPECT_EQ(host.vars().v[3], 0);
    EXPECT_EQ(host.vars().v[4], 1);
  }
}

TEST_F(InterpreterTest, SelectCancelAndSelectorValues) {
  struct Case {
    int selector;  // V4
    bool cancel;
    int v5;
  };
  const Case cases[] = {{0, true, 9}, {2, false, 2}, {1, false, 1}, {9, false, 0}, {-3, true, 9}};
  for (const Case& c : cases) {
    ScriptEngine host;
    host.Add("MAIN", kSelect);
    host.vars().v[4] = static_cast<int16_t>(c.selector);
    host.Start("MAIN");
    host.RunToEnd();
    if (c.cancel) {
      ASSERT_EQ(host.engine().state.gameMode, kModeChoice) << c.selector;
      ASSERT_TRUE(TakeCancel(host.engine()));
      host.RunToEnd();
    }
    EXPECT_EQ(host.vars().v[5], c.v5) << c.selector;
    EXPECT_EQ(host.vars().v[6], 1) << c.selector;
    EXPECT_EQ(host.script().blockDepth, 0) << c.selector;
  }
}

TEST_F(InterpreterTest, SwitchAndCjmpContinueAtOneCase) {
  const char* kSwitch = "@SWITCH\n{\n<(V1=1)\n!V5 = 1\n<()\n!V5 = 2\n<(V1=2)\n!V5 = 3\n}\n!V6 = 1";
  const char* kCjmp = "@CJMP V3\n{\n<a\n!V5 = 1\n<b\n!V5 = 2\n<c\n!V5 = 3\n}\n!V6 = 1";
  const char* kBreak = "@SWITCH\n{\n<\n!V5 = 1\n@BREAK\n!V5 = 2\n}\n!V6 = 1";
  struct Case {
    const char* source;
    int v1, v3;
    int v5;
  };
  const Case cases[] = {
      {kSwitch, 1, 0, 1},
      {kSwitch, 2, 0, 3},
      {kSwitch, 0, 0, 0},   // no true case: the empty condition never counts
      {kCjmp, 0, 2, 3},
      {kCjmp, 0, 0, 1},
      {kCjmp, 0, 3, 0},     // beyond the cases: leave the block
      {kCjmp, 0, -1, 0},
      {kBreak, 0, 0, 1},
  };
  for (const Case& c : cases) {
    ScriptEngine host;
    host.Add("MAIN", c.source);
    host.vars().v[1] = static_cast<int16_t>(c.v1);
    host.vars().v[3] = static_cast<int16_t>(c.v3);
    host.Start("MAIN");
    host.RunToEnd();
    EXPECT_EQ(host.vars().v[5], c.v5) << c.source << " V1=" << c.v1 << " V3=" << c.v3;
    EXPECT_EQ(host.vars().v[6], 1) << c.source;
    EXPECT_EQ(host.script().blockDepth, 0) << c.source;
  }
}

TEST_F(InterpreterTest, CjmpWithoutOperandReadsS6) {
  host_.Add("MAIN", "@CJMP\n{\n<a\n!V5 = 1\n<b\n!V5 = 2\n}");
  vars().s[6] = 1;
  host_.Start("MAIN");
  host_.RunToEnd();
  EXPECT_EQ(vars().v[5], 2);
}

TEST_F(InterpreterTest, BreakLeavesTheLoopFromAnyBlockInside) {
  const char* sources[] = {
      "@LOOP V1 < 100\n{\n!V1 = V1 + 1\n@IF V1 = 5 @BREAK\n}\n!V2 = V1",
      "@LOOP\n{\n!V1 = V1 + 1\n@IF V1 = 5\n{\n@BREAK\n}\n}\n!V2 = V1",
  };
  for (const char* source : sources) {
    ScriptEngine host;
    host.Add("MAIN", source);
    host.Start("MAIN");
    host.RunToEnd();
    EXPECT_EQ(host.vars().v[2], 5) << source;
    EXPECT_EQ(host.script().blockDepth, 0) << source;
  }
}

TEST_F(InterpreterTest, CallsReturnAndJumpsForgetThem) {
  host_.Add("SUB", "!V8 = V8 + 1");
  host_.Add("JUMPER", "@JMP OTHER");
  host_.Add("OTHER", "!V2 = 1\n@RETURN");
  host_.Add("MAIN", "@CALL SUB\n!V9 = 1\n@CALL NOPE\n!V7 = 1\n@CALL JUMPER\n!V6 = 1");
  host_.Start("MAIN");
  host_.RunToEnd();
  EXPECT_EQ(vars().v[8], 1);   // SUB ran and returned
  EXPECT_EQ(vars().v[9], 1);
  EXPECT_EQ(vars().v[7], 1);   // a missing script: the CALL is skipped
  EXPECT_EQ(vars().v[2], 1);   // OTHER ran after the jump ...
  EXPECT_EQ(vars().v[6], 0);   // ... and its RETURN found no caller
  EXPECT_EQ(engine().state.gameMode, kModeIdle);
  EXPECT_EQ(script().callDepth, 0);
  EXPECT_EQ(script().slots[0].name, "OTHER");
}

TEST_F(InterpreterTest, CallDepthIsLimitedToTen) {
  host_.Add("MAIN", "!V1 = V1 + 1\n@CALL MAIN\n!V2 = V2 + 1");
  host_.Start("MAIN");
  host_.RunToEnd();
  EXPECT_EQ(vars().v[1], 11);   // ten calls, the eleventh refused
  EXPECT_EQ(vars().v[2], 11);   // every level finished and returned
  EXPECT_EQ(script().callDepth, 0);
  EXPECT_EQ(engine().state.gameMode, kModeIdle);
}

TEST_F(InterpreterTest, NestingErrorsStopTheStory) {
  std::string deep;
  for (int i = 0; i < 9; ++i) deep += "{\n";
  deep += "!V1 = 1\n";
  for (int i = 0; i < 9; ++i) deep += "}\n";
  const std::string cases[] = {
      "{\n@CALL DEEP\n}",           // nine more levels inside a called script
      "@GO IN\n{\n:in\n!V2 = 1\n}",  // GO leaves the depth at 0; the "}" finds none open
  };
  for (const std::string& source : cases) {
    ScriptEngine host;
    host.Add("DEEP", deep);
    host.Add("MAIN", source);
    host.Start("MAIN");
    host.RunToEnd();
    EXPECT_EQ(host.engine().state.gameMode, kModeIdle) << source;
    EXPECT_LE(host.script().blockDepth, 9);
    EXPECT_GE(host.script().blockDepth, 0);
  }
}

TEST_F(InterpreterTest, JumpToADuplicatedLabelReachesTheFirst) {
  host_.Add("MAIN", "!V1 = 1\n:start\n!V2 = V2 + 1\n:START\n!V3 = V3 + 1\n@IF V2 < 3 @GO start", {}, false);
  host_.Start("MAIN:START");
  host_.RunToEnd();
  EXPECT_EQ(vars().v[1], 0);  // entered at the label
  EXPECT_EQ(vars().v[2], 3);
  EXPECT_EQ(vars().v[3], 3);
}

TEST_F(InterpreterTest, CommentLineEndsTheSliceButAsksForOneMoreStep) {
  host_.Add("MAIN", "!V1 = 1\n; note\n!V2 = 1\n!V3 = 1\n=");
  host_.Start("MAIN");
  EXPECT_EQ(host_.RunSlice(), 2);
  EXPECT_EQ(engine().state.rerunScript, 1);
  EXPECT_EQ(vars().v[2], 0);
  StepScript(engine());
  EXPECT_EQ(vars().v[2], 1);
}

TEST_F(InterpreterTest, S10EndsTheSliceAfterEveryCommand) {
  host_.Add("MAIN", "!V1 = 1\n!V2 = 1");
  host_.Start("MAIN");
  vars().s[10] = 1;
  EXPECT_EQ(host_.RunSlice(), 1);
}

TEST_F(InterpreterTest, HoldsStopBeforeExecuting) {
  host_.Add("MAIN", "!V1 = 1");
  host_.Start("MAIN");
  struct Case {
    int s12, lock;
    bool holds;
  };
  for (const Case& c : {Case{0, 1, true}, Case{0, 3, true}, Case{1, 2, true}, Case{1, 3, false}, Case{1, 0, false},
                        Case{2, 1, false}, Case{0, 0, false}}) {
    vars().s[12] = c.s12;
    engine().state.presentationLock = static_cast<PresentationLock>(c.lock);
    uint32_t before = script().slots[0].position;
    StepScript(engine());
    EXPECT_EQ(script().slots[0].position == before, c.holds) << c.s12 << " " << c.lock;
    script().slots[0].position = before;
  }
  engine().state.presentationLock = PresentationLock::kNone;
  vars().v[1] = 0;
  script().calls.textHolds = [](Engine&) { return true; };
  EXPECT_EQ(StepScript(engine()), kStepStop);
  EXPECT_EQ(vars().v[1], 0);
}

TEST_F(InterpreterTest, WaitsSetTheWaitStateAndAutoCountdown) {
  host_.Add("MAIN", "\\\n=\n@CLICK", CompilerSettings{1, 0});
  host_.Start("MAIN");
  engine().config.messagePauseMode = 1;
  engine().state.autoMode = 2;
  script().calls.typedChars = [](Engine&) { return 31; };
  EXPECT_EQ(StepScript(engine()), kStepStop);
  EXPECT_EQ(engine().state.waitState, kWaitPage);
  EXPECT_EQ(engine().state.autoCountdown, 21);  // (31 / 15 + 5) frames x (auto mode 2 + 1): 7 x 3
  engine().state.waitState = kWaitNone;
  EXPECT_EQ(StepScript(engine()), kStepStop);
  EXPECT_EQ(engine().state.waitState, kWaitLine);
  EXPECT_EQ(engine().state.autoCountdown, 18);  // a click wait counts as 20 characters: 6 x 3
  engine().state.autoMode = 0;
  engine().state.autoCountdown = 0;
  EXPECT_EQ(StepScript(engine()), kStepStop);
  EXPECT_EQ(engine().state.waitState, kWaitLine);
  EXPECT_EQ(engine().state.autoCountdown, 0);
}

struct Shown {
  std::string text;
  uint32_t colour = 0;
  int count = 0;
};
Shown* g_shown = nullptr;

TEST_F(InterpreterTest, MessagesMarkTheirLinesRead) {
  Shown shown;
  g_shown = &shown;
  script().calls.startLine = [](Engine&, const std::string& text, uint32_t colour) {
    g_shown->text = text;
    g_shown->colour = colour;
    ++g_shown->count;
  };
  host_.Add("OTHER", "x");
  host_.Add("MAIN", "Hello\\\n>Taro");
  vars().s[30] = 0x11;
  vars().s[31] = 0x22;
  vars().g[54] = 1;

  host_.Start("MAIN");
  engine().state.skipMode = 1;
  StepScript(engine());
  EXPECT_EQ(shown.text, "Hello");
  EXPECT_EQ(shown.colour, 0x11u);
  EXPECT_EQ(vars().s[809], 0);
  EXPECT_EQ(engine().state.skipMode, 0);  // skipping stops at unread text
  EXPECT_EQ(script().currentMessage, "Hello");
  StepScript(engine());
  EXPECT_EQ(script().currentSpeaker, "TARO");

  host_.Start("MAIN");
  engine().state.skipMode = 1;
  StepScript(engine());
  EXPECT_EQ(vars().s[809], 1);
  EXPECT_EQ(shown.colour, 0x22u);
  EXPECT_EQ(engine().state.skipMode, 1);
  EXPECT_EQ(engine().state.rerunScript, 1);

  // A script without read marks counts every line as read.
  host_.Start("OTHER");
  script().slots[0].readFlagBase = -1;
  StepScript(engine());
  EXPECT_EQ(vars().s[809], 1);
  g_shown = nullptr;
}

TEST_F(InterpreterTest, SeekLineLandsOnTheFirstRecordOfALine) {
  // Records of lines 0, 2, 2 and 5, then the final zero byte.
  CompiledScript compiled;
  compiled.code = {0, 0, 1, kOpBlank, 2, 0, 1, kOpPageWait, 2, 0, 1, kOpBlank, 5, 0, 1, kOpEnd, 0};
  std::vector<uint8_t> file = WriteCompiledFile(compiled);
  ASSERT_TRUE(LoadScriptBytes(engine(), 0, "S", file.data(), file.size(), 0));
  struct Case {
    int line;
    uint32_t offset;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{2, 4}, Case{3, 12}, Case{5, 12}, Case{9, 12}}) {
    SeekLine(engine(), c.line);
    EXPECT_EQ(script().slots[0].position, c.offset) << c.line;
  }
}

TEST_F(InterpreterTest, DataSlotLoadsLeaveTheStoryAlone) {
  host_.Add("MAIN", "!V1 = 1\n!V2 = 1\n=");
  host_.Add("_SPRSET", "#RULE_SPR\nA,B");
  host_.Add("_BGSET", "#RULE_BG\nC");
  host_.Start("MAIN");
  StepScript(engine());
  const uint32_t position = script().slots[0].position;
  ASSERT_TRUE(LoadScript(engine(), "_sprset", 1));
  ASSERT_TRUE(LoadScript(engine(), "_bgset", 1));
  EXPECT_EQ(script().slots[0].position, position);
  EXPECT_EQ(script().slots[0].name, "MAIN");
  EXPECT_EQ(ScriptText(script().slots[1], 0), "C");
  EXPECT_FALSE(LoadScript(engine(), "nothing", 1));
  EXPECT_EQ(script().slots[1].name, "_BGSET");
}

TEST_F(InterpreterTest, GotoLabelMovesOrReports) {
  host_.Add("MAIN", "=\n:here\n=");
  host_.Start("MAIN");
  EXPECT_EQ(GotoLabel(engine(), "HERE"), 0);
  EXPECT_EQ(script().slots[0].position, 9u);
  EXPECT_EQ(GotoLabel(engine(), "there"), 1);
  EXPECT_EQ(script().slots[0].position, 9u);
}

TEST_F(InterpreterTest, SavedFormRestoresThePosition) {
  host_.Add("SUB", "!V1 = 1\n=\n!V2 = 1");
  host_.Add("MAIN", "@CALL SUB\n!V3 = 1");
  host_.Start("MAIN");
  host_.RunSlice();  // stops at the line wait inside SUB
  SavedScriptNames names = SaveInterpreterState(engine());
  EXPECT_EQ(names.current, "SUB");
  EXPECT_EQ(names.callers[0], "MAIN");
  EXPECT_EQ(vars().s[800], 1);
  EXPECT_EQ(vars().s[850], 1);

  ScriptEngine restored;
  restored.Add("SUB", "!V1 = 1\n=\n!V2 = 1");
  restored.Add("MAIN", "@CALL SUB\n!V3 = 1");
  std::copy(std::begin(vars().s), std::end(vars().s), std::begin(restored.vars().s));
  ASSERT_TRUE(RestoreInterpreterState(restored.engine(), names));
  restored.RunToEnd();
  EXPECT_EQ(restored.vars().v[1], 0);  // resumed at the line wait, not before it
  EXPECT_EQ(restored.vars().v[2], 1);
  EXPECT_EQ(restored.vars().v[3], 1);  // and returned to MAIN

  // A rebuilt script: the saved offset no longer holds that line, so the line is looked up.
  ScriptEngine rebuilt;
  rebuilt.Add("SUB", "!V5 = 1\n=\n!V2 = 1");
  rebuilt.Add("MAIN", "@CALL SUB\n!V3 = 1");
  std::copy(std::begin(vars().s), std::end(vars().s), std::begin(rebuilt.vars().s));
  rebuilt.vars().s[802] = 3;
  ASSERT_TRUE(RestoreInterpreterState(rebuilt.engine(), names));
  // It resumes at the saved line itself, as an unchanged script resumes at its record: the line
  // wait that was showing waits again.
  EXPECT_EQ(StepScript(rebuilt.engine()), kStepStop);
  EXPECT_EQ(rebuilt.engine().state.waitState, kWaitLine);
  EXPECT_EQ(rebuilt.vars().v[2], 0);
  rebuilt.RunToEnd();
  EXPECT_EQ(rebuilt.vars().v[5], 0);
  EXPECT_EQ(rebuilt.vars().v[2], 1);
}

TEST_F(InterpreterTest, VariableCommands) {
  host_.Add("MAIN", "@DICT 3\n!V1 = V100\n@DICT 3\n!V2 = V100\n@TW_SET 1\n@SAVECTRL 2\n@TITLE chapter\n@SAVE_THMB pic\n=");
  host_.Start("MAIN");
  host_.RunSlice();
  EXPECT_EQ(vars().v[1], 2);  // a new dictionary entry
  EXPECT_EQ(vars().v[2], 1);  // a known one
  EXPECT_TRUE(vars().e[503]);
  EXPECT_EQ(vars().s[14], 1);
  EXPECT_EQ(vars().s[0], 2);
  EXPECT_EQ(vars().strings[9], "CHAPTER");
  EXPECT_EQ(script().thumbnailName, "PIC");
  host_.RunToEnd();
  EXPECT_TRUE(script().thumbnailName.empty());  // END clears it
}

TEST_F(InterpreterTest, GameInitClearsThePerGameVariables) {
  host_.Add("MAIN", "@GAMEINIT");
  vars().v[50] = 7;
  vars().b[19999] = 6;
  vars().s[3] = 5;
  vars().f[4] = true;
  vars().g[5] = 8;
  vars().b[25000] = 9;
  vars().e[6] = true;
  host_.Start("MAIN");
  host_.RunToEnd();
  EXPECT_EQ(vars().v[50], 0);
  EXPECT_EQ(vars().b[19999], 0);
  EXPECT_EQ(vars().s[3], 0);
  EXPECT_FALSE(vars().f[4]);
  EXPECT_EQ(vars().g[5], 8);
  EXPECT_EQ(vars().b[25000], 9);
  EXPECT_TRUE(vars().e[6]);
}

}  // namespace
}  // namespace tova::test
