// The window commands as the interpreter hands them over, and the interpreter's message calls.
#include <gtest/gtest.h>

#include <vector>

#include "text/message_window.h"
#include "text/text_commands.h"
#include "text/text_fixture.h"

namespace tova::test {
namespace {

// Each test builds the raw operand bytes of one command in operands and hands them to a handler
// through Rec().
struct CommandTest : TextFixture {
  std::vector<uint8_t> operands;

  // The pictures are registered before InitWindow so it can find SYS_TW; the script's string table
  // makes operand index 0 mean "ALT_TW" and 1 mean "FACE_A".
  void SetUp() override {
    TextFixture::SetUp();
    engine->config.normalText.pitch = {24, 30};
    engine->config.normalText.textArea = {480, 120};
    TestPictures()["SYS_TW"] = SolidPicture(600, 150, 1, 2, 3);
    TestPictures()["ALT_TW"] = SolidPicture(400, 100, 1, 2, 3);
    engine->script.slots[0].script.strings = {"ALT_TW", "FACE_A"};
    TestPictures()["FACE_A"] = SolidPicture(50, 60, 1, 1, 1);
    InitWindow(*engine);
  }
  // The record points into operands' buffer without copying it, so after any change to operands a
  // fresh Rec() is taken, since a push may move the buffer.
  Record Rec() {
    Record rec;
    rec.operands = operands.data();
    rec.size = static_cast<uint32_t>(operands.size());
    return rec;
  }
  // Writes a 16-bit little-endian word: -6 becomes 0xFA, 0xFF and 0xFFFF becomes 0xFF, 0xFF.
  void Word(int v) {
    operands.push_back(static_cast<uint8_t>(v));
    operands.push_back(static_cast<uint8_t>(v >> 8));
  }
};

TEST_F(CommandTest, ChangeWindowStoresTheLayoutAndTakesThePicture) {
  // A string index, then ten layout words; s[184] takes the first, s[189] the sixth, s[195] the
  // eighth and s[183] the last.
  Word(0);  // "ALT_TW"
  for (int v : {10, 20, 30, 40, 300, 80, 5, -6, 7, 8}) Word(v);
  Record rec = Rec();
  EXPECT_EQ(HandleChgTw(*engine, rec), StepEnd::kContinue);
  const Variables& v = engine->vars;
  EXPECT_EQ(v.s[184], 10);
  EXPECT_EQ(v.s[189], 80);
  EXPECT_EQ(v.s[195], -6);
  EXPECT_EQ(v.s[183], 8);
  EXPECT_EQ(v.s[803], kWindowCustom);
  EXPECT_EQ(engine->window.width, 400);
  // A second CHG_TW in the custom mode still takes its new picture.
  TestPictures()["ALT_TW"] = SolidPicture(200, 50, 1, 2, 3);
  // Same operands, a fresh record: only the picture behind index 0 has changed.
  rec = Rec();
  HandleChgTw(*engine, rec);
  EXPECT_EQ(engine->window.width, 200);
}

TEST_F(CommandTest, OpenCloseModeAndFace) {
  engine->vars.s[14] = 0;
  Word(600);
  Record rec = Rec();
  // The open starts a fade over the 600 in its operand, and the step stops there.
  EXPECT_EQ(HandleWinOpen(*engine, rec), StepEnd::kStop);
  EXPECT_TRUE(WindowFadeRunning(*engine));
  rec = Rec();
  EXPECT_EQ(HandleWinClose(*engine, rec), StepEnd::kStop);
  EXPECT_EQ(engine->vars.s[14], 0);

  // Assigning replaces the whole buffer: the mode command reads a single byte.
  operands = {1};
  rec = Rec();
  EXPECT_EQ(HandleTwMode(*engine, rec), StepEnd::kContinue);
  EXPECT_EQ(engine->vars.s[803], kWindowFullText);

  operands = {0};
  Word(1);  // "FACE_A", transition 0: the script runs on at once
  rec = Rec();
  EXPECT_EQ(HandleFace(*engine, rec), StepEnd::kContinue);
  EXPECT_EQ(engine->window.faceShown, 1);
  EXPECT_EQ(engine->state.rerunScript, 1);
  operands = {2};
  Word(0xFFFF);  // no name: the face goes
  rec = Rec();
  HandleFace(*engine, rec);
  EXPECT_EQ(engine->window.faceShown, 0);
}

TEST_F(CommandTest, InterpreterCallsReachTheMessageText) {
  ScriptCalls& calls = engine->script.calls;
  ASSERT_NE(calls.startLine, nullptr);
  engine->vars.strings[1] = "TSUMUGI";
  EXPECT_EQ(calls.expandNames(*engine, "$1!"), "TSUMUGI!");
  engine->text.speed = 2;
  calls.startLine(*engine, Sjis("あいうえお"), 0xFFFFFFFF);
  EXPECT_TRUE(calls.textHolds(*engine));  // typing holds the script
  FlushLine(*engine);
  EXPECT_FALSE(calls.textHolds(*engine));
  // With s[14] set to 1, closing starts a fade.
  engine->vars.s[14] = 1;
  CloseWindow(*engine, 600);
  EXPECT_TRUE(calls.textHolds(*engine));  // so does a window fade
  calls.showSpeaker(*engine, "SPEAKER", 0xFFFFFFFF);
  EXPECT_EQ(engine->window.name, "SPEAKER");
  engine->window.skipAll = 1;
  EXPECT_EQ(calls.rememberedSkip(*engine), 1);
}

}  // namespace
}  // namespace tova::test
