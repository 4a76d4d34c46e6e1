// Typing message text: the line-break rules, tags, ruby, speeds and the page clear.
#include <gtest/gtest.h>

#include "screens/backlog_lists.h"
#include "text/message_text.h"
#include "text/text_fixture.h"

namespace tova::test {
namespace {

constexpr uint32_t kA = 0x82A0;       // あ
constexpr uint32_t kI = 0x82A2;       // い
constexpr uint32_t kMaru = 0x8142;    // 。
constexpr uint32_t kKagi = 0x8175;    // 「
constexpr uint32_t kKan = 0x8ABF;     // 漢

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct LayoutTest : TextFixture {};

// Column c and row r of the fixture's layout (pitch 24 x 30): x = c * 12, y = r * 30 + 12.
int X(int column) { return column * 12; }
int Y(int row) { return row * 30 + 12; }

TEST_F(LayoutTest, TwentiethCharacterMovesDownWithAFollowingFullStop) {
  Type(Sjis(Repeat("あ", 20) + "。い"));
  auto g = Glyphs();
  ASSERT_EQ(g.size(), 22u);
  EXPECT_EQ(g[18].x, X(36));
  EXPECT_EQ(g[18].y, Y(0));
  EXPECT_EQ(g[19].code, kA);  // the 20th goes down with the "。"
  EXPECT_EQ(g[19].x, X(0));
  EXPECT_EQ(g[19].y, Y(1));
  EXPECT_EQ(g[20].code, kMaru);
  EXPECT_EQ(g[20].x, X(2));
  EXPECT_EQ(g[21].x, X(4));
}

TEST_F(LayoutTest, FullStopEndingTheLineHangsPastTheMargin) {
  Type(Sjis(Repeat("あ", 20) + "。"));
  auto g = Glyphs();
  ASSERT_EQ(g.size(), 21u);
  EXPECT_EQ(g[19].x, X(38));
  EXPECT_EQ(g[20].code, kMaru);
  EXPECT_EQ(g[20].x, X(40));  // one full-width column past the margin
  EXPECT_EQ(g[20].y, Y(0));
  // A plain 21st character wraps instead.
  ClearPage(*engine);
  Type(Sjis(Repeat("あ", 21)));
  g = Glyphs();
  EXPECT_EQ(g[20].x, X(0));
  EXPECT_EQ(g[20].y, Y(1));
}

TEST_F(LayoutTest, IndentOptionKeepsBracketsAtTheMargin) {
  engine->config.indentWrappedLines = 1;
  Type(Sjis("「" + Repeat("あ", 20)));
  Type(Sjis("いう"));
  Type(Sjis("「え"));
  auto g = Glyphs();
  ASSERT_EQ(g.size(), 25u);
  EXPECT_EQ(g[0].code, kKagi);
  EXPECT_EQ(g[0].x, X(0));
  EXPECT_EQ(g[19].x, X(38));
  EXPECT_EQ(g[20].x, X(2));  // the wrapped part starts two columns in
  EXPECT_EQ(g[20].y, Y(1));
  EXPECT_EQ(g[21].code, kI);  // a new line of narration: two columns in
  EXPECT_EQ(g[21].x, X(2));
  EXPECT_EQ(g[21].y, Y(2));
  EXPECT_EQ(g[23].code, kKagi);  // a new line of speech: at the margin
  EXPECT_EQ(g[23].x, X(0));
  EXPECT_EQ(g[23].y, Y(3));
}

TEST_F(LayoutTest, HalfWidthCharactersAreNotShown) {
  Type(Sjis("abc あ 1"));
  auto g = Glyphs();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].code, kA);
  EXPECT_EQ(g[0].x, X(0));
}

TEST_F(LayoutTest, SpeedDecidesColumnsPerFrame) {
  engine->text.speed = 0;
  StartLine(*engine, Sjis("あいうえお"), 0xFFFFFFFF);
  EXPECT_EQ(engine->text.glyphs.count, 5);  // the whole line in one frame
  EXPECT_EQ(engine->text.typingState, kTypingIdle);

  ClearPage(*engine);
  engine->text.speed = 4;
  StartLine(*engine, Sjis("あいうえお"), 0xFFFFFFFF);
  EXPECT_EQ(engine->text.glyphs.count, 2);
  TickText(*engine);
  EXPECT_EQ(engine->text.glyphs.count, 4);
  FlushLine(*engine);  // a click shows the rest at once
  EXPECT_EQ(engine->text.glyphs.count, 5);
  EXPECT_EQ(engine->text.typingState, kTypingIdle);
}

TEST_F(LayoutTest, LineEndSetsTheEndOfTextAndTheAutoCountdown) {
  engine->state.autoMode = 3;
  engine->vars.g[69] = 255;  // auto mode types without pauses
  Type(Sjis("あいう"));
  EXPECT_EQ(engine->vars.s[183], Y(1));
  EXPECT_EQ(engine->text.column, 0);
  EXPECT_EQ(engine->text.row, 1);
  EXPECT_EQ(engine->state.autoCountdown, 20);  // 7 positions: (0 + 5) frames x (auto mode 3 + 1)
}

TEST_F(LayoutTest, VoiceWaitTagStopsOnlyWhileTheVoicePlays) {
  Type(Sjis("あ[U CV]い"), 1);
  EXPECT_EQ(engine->text.glyphs.count, 2);  // no voice: typing goes on
  EXPECT_EQ(engine->state.waitState, kWaitNone);

  ClearPage(*engine);
  engine->calls.voicePlaying = [](Engine&) { return true; };
  StartLine(*engine, Sjis("あ[U CV]い"), 0xFFFFFFFF);
  EXPECT_EQ(engine->text.glyphs.count, 1);
  EXPECT_EQ(engine->state.waitState, kWaitVoice);

  ClearPage(*engine);
  engine->state.waitState = kWaitNone;
  engine->state.skipMode = 1;  // skipping never waits for the voice
  StartLine(*engine, Sjis("あ[U CV]い"), 0xFFFFFFFF);
  EXPECT_EQ(engine->state.waitState, kWaitNone);
}

TEST_F(LayoutTest, RubyStartsAtTheColumnOfItsBaseText) {
  Type(Sjis("あ[~ふりがな]漢字"));
  auto g = Glyphs();
  ASSERT_EQ(g.size(), 7u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g[1 + i].x, X(2) + (2 * i) * 5) << i;  // byte positions 1, 3, 5, 7
    EXPECT_EQ(g[1 + i].y, 5);
  }
  EXPECT_EQ(g[5].code, kKan);
  EXPECT_EQ(g[5].x, X(2));

  // At the start of a line the ruby follows the indent option's column.
  for (int indent : {0, 1}) {
    ClearPage(*engine);
    engine->config.indentWrappedLines = indent;
    Type(Sjis("[~かん]漢"));
    g = Glyphs();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].x, g[2].x) << indent;
  }
}

TEST_F(LayoutTest, TagsSetColourWaitsAndCharacterPauses) {
  Type(Sjis("[C f80]あ"));
  EXPECT_EQ(engine->text.colour, 0xF08000u);
  ClearPage(*engine);
  Type(Sjis("[c 0z9]あ"));
  EXPECT_EQ(engine->text.colour, 0x00FF90u);  // a non-hex digit gives 0xFF

  ClearPage(*engine);
  StartLine(*engine, Sjis("あ[W 500]い"), 0xFFFFFFFF);
  EXPECT_EQ(engine->state.timedWaitMs, 500);
  EXPECT_EQ(engine->text.glyphs.count, 1);
  TickText(*engine);
  EXPECT_EQ(engine->text.glyphs.count, 2);

  ClearPage(*engine);
  engine->state.timedWaitMs = 0;
  engine->state.skipMode = 1;  // skipping ignores timed waits
  StartLine(*engine, Sjis("あ[W 500]い"), 0xFFFFFFFF);
  EXPECT_EQ(engine->state.timedWaitMs, 0);
  EXPECT_EQ(engine->text.glyphs.count, 2);
  engine->state.skipMode = 0;

  ClearPage(*engine);
  engine->text.speed = 2;
  StartLine(*engine, Sjis("[S 2]あい"), 0xFFFFFFFF);
  EXPECT_EQ(engine->text.glyphs.count, 0);
  TickText(*engine);
  TickText(*engine);
  EXPECT_EQ(engine->text.glyphs.count, 0);  // two frames of pause
  TickText(*engine);
  EXPECT_EQ(engine->text.glyphs.count, 1);

  ClearPage(*engine);
  engine->text.speed = 0;
  StartLine(*engine, Sjis("あ[=]い"), 0xFFFFFFFF);
  EXPECT_EQ(engine->state.waitState, kWaitLine);
}

TEST_F(LayoutTest, BrokenTagsAndCutCharactersEndTheLineSafely) {
  for (std::string line : {Sjis("あ[abc"), Sjis("[") , Sjis("あ]["), std::string("\x82"), std::string("[\x82]"),
                           std::string("\x82\xA0\x82"), std::string()}) {
    ClearPage(*engine);
    Type(line, 5);
    EXPECT_EQ(engine->text.typingState, kTypingIdle) << line.size();
  }
}

TEST_F(LayoutTest, AFullGlyphListStopsDrawingButNotLayout) {
  Type(Sjis(Repeat("あ", kGlyphListCapacity + 50)));
  EXPECT_EQ(engine->text.glyphs.count, kGlyphListCapacity);
  EXPECT_EQ(engine->text.glyphs.dropped, 50);
  EXPECT_EQ(engine->text.row, (kGlyphListCapacity + 50) / 20 + 1);
  ClearPage(*engine);
  EXPECT_EQ(engine->text.glyphs.count, 0);
  EXPECT_EQ(engine->platform->renderer().SoftImageCount(), 0);
}

TEST_F(LayoutTest, RedrawPageLaysOutEveryLineWithoutRunningTimedTags) {
  engine->config.indentWrappedLines = 0;
  RedrawPage(*engine, 0x00FF00, {Sjis("あい[W 900]"), Sjis("[C f00]う")});
  auto g = Glyphs();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[2].y, Y(1));
  EXPECT_EQ(engine->state.timedWaitMs, 0);
  EXPECT_EQ(engine->text.colour, 0xF00000u);
}

TEST_F(LayoutTest, ClearPageFilesThePageWithItsScene) {
  engine->text.backlog.speaker = "NAME";
  engine->scene.background.name = "BG01";
  engine->scene.lineupCount = 2;
  engine->scene.slots[0].name = "A";
  engine->scene.slots[1].name = "B";
  Type(Sjis("[cv v01]あ"));
  ClearPage(*engine);
  const BacklogLists& b = engine->text.backlog;
  ASSERT_EQ(b.text.size(), 1u);
  EXPECT_EQ(b.text[0], Sjis("あ"));
  EXPECT_EQ(b.scene[0], "BG01");
  EXPECT_EQ(b.sprites[0], "A,B,0");
  EXPECT_EQ(b.voices[0], "NAME,v01");
  EXPECT_TRUE(engine->text.pageLines.empty());

  // Outside a game the page is not filed, but it is still emptied.
  engine->vars.s[1] = 0;
  Type(Sjis("い"));
  ClearPage(*engine);
  EXPECT_EQ(b.text.size(), 1u);
  EXPECT_TRUE(engine->text.pageLines.empty());
}

}  // namespace
}  // namespace tova::test
