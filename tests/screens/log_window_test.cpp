// The log window: display lines cut from the backlog, the scroll position under the wheel, the
// arrows and the thumb, and the voice icons that replay a row's voice.
#include <gtest/gtest.h>

#include "app/engine.h"
#include "archive/archive_fixture.h"
#include "audio/sound_fixture.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "screens/log_window.h"
#include "support/headless_engine.h"
#include "text/window_pictures.h"

namespace tova::test {
namespace {

std::string Sj(const std::string& utf8) { return platform::Utf8ToSjis(utf8).value_or(""); }

TEST(LogLinesTest, CutsWithoutSplittingCharactersAndKeepsForbiddenStartsOnTheLine) {
  struct Case {
    std::string text;
    int maxBytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"abcdefgh", 4, {"abcd", "efgh"}},
      {"ab\ncd", 10, {"ab", "cd"}},
      {"a" + Sj("あい"), 4, {"a" + Sj("あ"), Sj("い")}},             // the cut is made one byte early
      {Sj("ああ。い"), 4, {Sj("ああ。"), Sj("い")}},                   // "。" joins the line before
      {"", 4, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CutLogText(c.text, c.maxBytes), c.lines) << c.text;
}

TEST(LogLinesTest, TwoVoicesOfOneEntryGetIconsOnTwoConsecutiveRows) {
  BacklogLists lists;
  std::string voices;
  const std::string page = BacklogPageText({"[cv V1]hello", "[cv V2]again"}, voices);
  lists.speaker = "SAKI";
  lists.voiceList = voices;
  AddBacklogEntry(lists, page, "bg", "");
  AddBacklogEntry(lists, "quiet", "bg", "");

  const std::vector<LogLine> lines = BuildLogLines(lists, 1, 20);
  // gap, marker, "hello", "again", gap, "quiet": the second entry has no speaker and no voice.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(lines[1].marker);
  EXPECT_EQ(lines[1].text, "SAKI");
  EXPECT_EQ(lines[1].voices, (std::vector<std::string>{"V1", "V2"}));
  EXPECT_FALSE(lines[5].marker);

  const std::vector<LogRow> rows = VisibleLogRows(lines, 10, 1);
  EXPECT_EQ(rows[1].voice, "V1");
  EXPECT_EQ(rows[2].voice, "V2");
  EXPECT_EQ(rows[2].text, "hello");
  EXPECT_EQ(rows[3].voice, "");
}

class LogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start(1280, 720));
    Engine& e = run.engine();
    BacklogLayout& l = e.config.backlog;
    l.bar = {1180, 80};
    l.thumbTravelStart = 40;
    l.thumbTravelLength = 480;
    l.upButtonY = 0;
    l.downButtonY = 560;
    l.textArea = {1000, 140};  // (140 - 20) / 40 = 3 rows
    l.textPosition = {140, 80};
    l.linePitch = 40;
    l.voiceIconX = 80;
    l.entryGap = 1;
    e.config.messageFontSize = 24;
    for (const char* name : {"SYS_BL_BAR", "SYS_BL_UP1", "SYS_BL_DOWN1", "SYS_BL_VR1"}) {
      run.pictures().Add(name, SolidPicture(40, 40, 0, 0, 255));
    }
    run.pictures().Add("SYS_BL_CUR", SolidPicture(40, 60, 0, 255, 0));
    e.window.backlogParts[0] = LoadWindowPictureForTest("SYS_BL_BAR");
    e.window.backlogParts[1] = LoadWindowPictureForTest("SYS_BL_CUR");
    e.window.backlogParts[2] = LoadWindowPictureForTest("SYS_BL_UP1");
    e.window.backlogParts[4] = LoadWindowPictureForTest("SYS_BL_DOWN1");
    e.window.backlogParts[6] = LoadWindowPictureForTest("SYS_BL_VR1");
    SVar(e, svar::kPlayContext) = 1;
    e.state.gameMode = kModeStory;
  }
  WindowPicture LoadWindowPictureForTest(const std::string& name);
  // Entry i is "line i" with voice "V<i>" from speaker "S".
  void AddEntries(int count) {
    BacklogLists& lists = run.engine().text.backlog;
    for (int i = 0; i < count; ++i) {
      lists.speaker = "S";
      lists.voiceList = "V" + std::to_string(i);
      AddBacklogEntry(lists, "line " + std::to_string(i), "bg", "");
    }
  }
  LogWindowScreen& Open() {
    Engine& e = run.engine();
    EXPECT_TRUE(OpenSystemScreen(e, kScreenBacklog));
    return *static_cast<LogWindowScreen*>(SystemScreenOf(e, kScreenBacklog));
  }
  void MoveTo(int x, int y) {
    Engine& e = run.engine();
    e.state.mouseX = x;
    e.state.mouseY = y;
    SystemScreenOf(e, kScreenBacklog)->Hover(e);
  }

  HeadlessEngine run;
};

WindowPicture LogWindowTest::LoadWindowPictureForTest(const std::string& name) {
  return LoadWindowPicture(run.engine(), name);
}

TEST_F(LogWindowTest, ScrollingPastTheOldestLineNeedsAsManyStepsBack) {
  AddEntries(2);  // 2 x (gap, marker, text) = 6 lines, 3 rows
  LogWindowScreen& log = Open();
  Engine& e = run.engine();
  EXPECT_EQ(e.state.systemScreen, kScreenBacklog);
  ASSERT_EQ(log.lines().size(), 6u);
  ASSERT_EQ(log.rows(), 3);
  EXPECT_EQ(FirstShownLine(6, 3, log.pos()), 3);
  for (int i = 0; i < 10; ++i) log.Wheel(e, 1);
  EXPECT_EQ(log.pos(), 7);  // stops one past the line count: the view is at the top from pos 4
  EXPECT_EQ(FirstShownLine(6, 3, log.pos()), 0);
  log.Wheel(e, -1);
  log.Wheel(e, -1);
  log.Wheel(e, -1);
  EXPECT_EQ(FirstShownLine(6, 3, log.pos()), 0);  // the extra steps are taken back first
  log.Wheel(e, -1);
  EXPECT_EQ(FirstShownLine(6, 3, log.pos()), 1);
  for (int i = 0; i < 10; ++i) log.Wheel(e, -1);
  EXPECT_EQ(log.pos(), 1);
}

TEST_F(LogWindowTest, VoiceIconUnderThePointerReplaysItsRowsVoice) {
  AddEntries(1);  // gap, marker "S" with V0, "line 0"
  LogWindowScreen& log = Open();
  Engine& e = run.engine();
  EXPECT_EQ(log.RowVoice(1), "V0");
  MoveTo(90, 80 + 40 * 1 + 10);
  EXPECT_EQ(log.hover(), kLogHoverVoice + 1);
  MoveTo(90, 80 + 10);  // the gap row has no icon
  EXPECT_EQ(log.hover(), kLogHoverNone);
  MoveTo(90, 80 + 40 * 1 + 10);
  const size_t before = run.errors().size();
  EXPECT_TRUE(log.Press(e, platform::kMouseLeft));
  // No voice archive here: the voice channel's look-up of V0 is what the click reaches.
  ASSERT_EQ(run.errors().size(), before + 1);
  EXPECT_NE(run.errors().back().find("V0"), std::string::npos) << run.errors().back();
}

TEST_F(LogWindowTest, AVoiceFromAPatchArchiveIsReplayedToo) {
  AddEntries(1);
  Engine& e = run.engine();
  TempFolder folder;
  const std::string patch = folder.path() + "/tv_apnd2.tva";
  WriteArchive(patch, PatchArchiveLayout(), {{"V0", Constant(4410, 1000), 0, kEntryVoice}});
  e.archives.patches[1] = ReadFileTable(patch, ArchiveKind::Patch);
  LogWindowScreen& log = Open();
  MoveTo(90, 80 + 40 * 1 + 10);
  const size_t before = run.errors().size();
  EXPECT_TRUE(log.Press(e, platform::kMouseLeft));
  EXPECT_EQ(run.errors().size(), before);
  EXPECT_GE(e.sound.voiceHandle, 0);
  EXPECT_TRUE(IsVoicePlaying(e));
}

TEST_F(LogWindowTest, ArrowsHeldScrollAndTheThumbDragsToTheTop) {
  AddEntries(10);  // 30 lines
  LogWindowScreen& log = Open();
  Engine& e = run.engine();
  MoveTo(1190, 80 + 10);
  EXPECT_EQ(log.hover(), kLogHoverUp);
  e.state.mouseButtons = platform::kMouseLeft;
  log.Frame(e);
  log.Frame(e);
  EXPECT_EQ(log.pos(), 3);
  MoveTo(1190, 80 + 560 + 10);
  EXPECT_EQ(log.hover(), kLogHoverDown);
  log.Frame(e);
  EXPECT_EQ(log.pos(), 2);

  MoveTo(1190, 300);
  EXPECT_EQ(log.hover(), kLogHoverBar);
  log.Press(e, platform::kMouseLeft);
  EXPECT_TRUE(log.dragging());
  MoveTo(1190, 0);  // above the track: the thumb stops at its start, the view at the oldest line
  EXPECT_EQ(FirstShownLine(30, 3, log.pos()), 0);
  log.Release(e, platform::kMouseLeft);
  EXPECT_FALSE(log.dragging());
  MoveTo(1190, 719);
  EXPECT_EQ(FirstShownLine(30, 3, log.pos()), 0);  // no longer dragging: the view stays
}

TEST_F(LogWindowTest, RightClickClosesAndReleasesItsPictures) {
  AddEntries(1);
  LogWindowScreen& log = Open();
  Engine& e = run.engine();
  EXPECT_TRUE(log.Press(e, platform::kMouseRight));
  EXPECT_EQ(e.state.systemScreen, kScreenNone);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace tova::test
