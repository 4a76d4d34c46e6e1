// The dictionary: its file, DICT's unlocking, page turns over the unlocked entries, scrolling a
// long entry, and closing; driven as the router drives the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/engine.h"
#include "app/run_frame.h"
#include "archive/archive_name.h"
#include "platform/files.h"
#include "scene/compose.h"
#include "scene/rebuild_graphics.h"
#include "script/script_fixture.h"
#include "support/headless_engine.h"
#include "title/dictionary_file.h"
#include "title/dictionary_screen.h"
#include "title/title_vars.h"

namespace tova::test {
namespace {

// A "#RULE_DIC" source with entries 1..lines.size(), entry n of lines[n - 1] lines.
std::string DictionarySource(const std::vector<int>& lines) {
  // The MAX line gives the entry count. Each DictionaryHeading(n) line is followed by that entry's
  // lines, which are numbered so that every line is distinct.
  std::string source = "#RULE_DIC\nMAX," + std::to_string(lines.size()) + "\n";
  for (size_t n = 1; n <= lines.size(); ++n) {
    source += DictionaryHeading(static_cast<int>(n)) + "\n";
    for (int i = 0; i < lines[n - 1]; ++i) source += "entry " + std::to_string(n) + " line " + std::to_string(i) + "\n";
  }
  return source;
}

TEST(DictionaryFileTest, CountAndEntryLines) {
  // Entry 1 holds "one", a blank line and "three" (3 lines). Entry 2 holds none, because heading 3
  // follows at once. Entry 3 runs to the end (1 line). Entries 0 and 4 are not found and count 0.
  const Compiled dic = CompileText("#RULE_DIC\nMAX,3\n:001\none\n\nthree\n:002\n:003\nlast");
  const std::vector<std::string>& texts = dic.script.strings;
  EXPECT_EQ(DictionaryEntryCount(texts), 3);
  const struct {
    int n;
    bool found;
    size_t count;
  } cases[] = {{1, true, 3}, {2, true, 0}, {3, true, 1}, {4, false, 0}, {0, false, 0}};
  for (const auto& c : cases) {
    const EntryLines entry = FindDictionaryEntry(texts, c.n);
    EXPECT_EQ(entry.found, c.found) << c.n;
    EXPECT_EQ(entry.count, c.count) << c.n;
  }
  EXPECT_EQ(texts[FindDictionaryEntry(texts, 1).first + 1], "");  // the blank line is a line of the page
}

// The count is read only from a MAX line directly after "#RULE_DIC", with ',' or ':' before the
// number. A missing or negative number gives 0, and a huge one is capped. A MAX line after a
// heading, no header at all, or no texts give no count.
TEST(DictionaryFileTest, CountComesOnlyFromAMaxLineInText1) {
  const struct {
    std::vector<std::string> texts;
    std::optional<int> count;
  } cases[] = {
      {{"#RULE_DIC", "MAX,7"}, 7},
      {{"#RULE_DIC", "MAX:2"}, 2},
      {{"#RULE_DIC", "MAX"}, 0},
      {{"#RULE_DIC", "MAX,-4"}, 0},
      {{"#RULE_DIC", "MAX,2000000000"}, title_var::kMaxDictionaryEntry},  // no flag beyond entry 499
      {{"#RULE_DIC", ":001", "MAX,3"}, std::nullopt},
      {{"MAX,3"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DictionaryEntryCount(c.texts), c.count) << testing::PrintToString(c.texts);
}

// Each file of the malformed folder holds dictionary texts, one a line: the reader takes them
// without failing, and the count stays within the entries that can be unlocked.
TEST(DictionaryFileTest, MalformedFilesAreRead) {
  const std::filesystem::path folder = std::filesystem::path(TOVA_SOURCE_DIR) / "tests/data/malformed/dictionary";
  int files = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(file.path().string());
    ASSERT_TRUE(bytes.has_value()) << file.path();
    // Starting with one empty text means a file without newlines still yields one text; '\r' bytes
    // stay in the texts.
    std::vector<std::string> texts(1);
    for (uint8_t b : *bytes) {
      if (b == '\n') texts.emplace_back();
      else texts.back().push_back(static_cast<char>(b));
    }
    const std::optional<int> count = DictionaryEntryCount(texts);
    if (count) {
      EXPECT_GE(*count, 0) << file.path();
      EXPECT_LE(*count, title_var::kMaxDictionaryEntry) << file.path();
    }
    // Whatever a file holds, the lines found for entries 0 to 3 must lie within the texts.
    for (int n = 0; n <= 3; ++n) {
      const EntryLines entry = FindDictionaryEntry(texts, n);
      EXPECT_LE(entry.first + entry.count, texts.size()) << file.path();
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

// Runs a headless 1280 x 720 engine in story play and serves script fetches from the in-memory
// files map, so each test chooses the dictionary file.
class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start(1280, 720));
    Engine& e = run.engine();
    // Pairs the static Fetch with this fixture, which Fetch casts the pointer back to.
    e.script.calls.fetchScript = {Fetch, this};
    e.state.gameMode = kModeStory;
    dictionary = static_cast<DictionaryScreen*>(SystemScreenOf(e, kScreenDictionary));
    ASSERT_NE(dictionary, nullptr);
  }
  static std::optional<ScriptImage> Fetch(void* self, Engine&, const std::string& name) {
    auto& files = static_cast<DictionaryTest*>(self)->files;
    auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    ScriptImage image;
    image.bytes = found->second;
    image.length = found->second.size();
    return image;
  }
  // Replaces any earlier file under the upper-case dictionary file name, so the next Open reads
  // the new one.
  void UseFile(const std::string& source) {
    const Compiled compiled = CompileText(source);
    ASSERT_TRUE(compiled.ok);
    files[UpperName(kDictionaryFile)] = WriteCompiledFile(compiled.script);
  }
  void Unlock(std::initializer_list<int> entries) {
    for (int n : entries) run.engine().vars.e[static_cast<size_t>(title_var::kDictionaryFlags + n)] = true;
  }
  void Open() { ASSERT_TRUE(OpenSystemScreen(run.engine(), kScreenDictionary)); }
  // Calls Hover after each move, so an active drag follows the pointer.
  void PointAt(int x, int y) {
    run.engine().state.mouseX = x;
    run.engine().state.mouseY = y;
    dictionary->Hover(run.engine());
  }
  void Press(int x, int y, int buttons = platform::kMouseLeft) {
    PointAt(x, y);
    dictionary->Press(run.engine(), buttons);
  }
  void Click(int x, int y) {
    Press(x, y);
    dictionary->Release(run.engine(), platform::kMouseLeft);
  }
  // Screen positions of the previous, next, scroll-up and scroll-down buttons at 1280 x 720.
  static constexpr int kPreviousX = 120, kPreviousY = 360;
  static constexpr int kNextX = 1160, kNextY = 360;
  static constexpr int kUpX = 1090, kUpY = 620;
  static constexpr int kDownX = 1090, kDownY = 650;

  HeadlessEngine run;
  DictionaryScreen* dictionary = nullptr;
  std::map<std::string, std::vector<uint8_t>> files;
};

TEST_F(DictionaryTest, DictMarksEntriesKnownOrNewAndMakesThemCurrent) {
  Engine& e = run.engine();
  UseFile(DictionarySource({1, 1, 1, 1}));
  Unlock({3});
  // Entry 3 is already unlocked, so kDictionaryNew becomes 1; entry 2 is locked, so it is unlocked
  // and marked 2. Each registered entry becomes the current one.
  RegisterDictionaryEntry(e, 3);
  EXPECT_EQ(e.vars.v[title_var::kDictionaryNew], 1);
  EXPECT_EQ(dictionary->current(), 3);
  RegisterDictionaryEntry(e, 2);
  EXPECT_EQ(e.vars.v[title_var::kDictionaryNew], 2);
  EXPECT_TRUE(DictionaryUnlocked(e, 2));
  EXPECT_EQ(dictionary->current(), 2);
  Open();
  EXPECT_EQ(dictionary->current(), 2);  // the book opens at the entry registered last
  EXPECT_EQ(e.state.systemScreen, kScreenDictionary);
}

TEST_F(DictionaryTest, PreviousAndNextWrapOverTheUnlockedEntries) {
  // Entry 4 is the only long entry and the only one unlocked. With a single entry, next and
  // previous land on it again and reset the scroll.
  UseFile(DictionarySource({1, 1, 1, 25, 1}));
  Unlock({4});
  Open();
  EXPECT_EQ(dictionary->current(), 4);  // the first unlocked entry
  PointAt(kDownX, kDownY);
  dictionary->Wheel(run.engine(), -1);
  EXPECT_EQ(dictionary->scroll(), 30);
  Click(kNextX, kNextY);
  EXPECT_EQ(dictionary->current(), 4);
  EXPECT_EQ(dictionary->scroll(), 0);  // shown again from its top
  Click(kPreviousX, kPreviousY);
  EXPECT_EQ(dictionary->current(), 4);

  // With 1 and 5 unlocked and 4 locked again, previous from 1 wraps to 5, and next from 5 wraps to
  // 1.
  Unlock({1, 5});
  run.engine().vars.e[title_var::kDictionaryFlags + 4] = false;
  dictionary->set_current(1);
  Click(kPreviousX, kPreviousY);
  EXPECT_EQ(dictionary->current(), 5);
  Click(kNextX, kNextY);
  EXPECT_EQ(dictionary->current(), 1);
  Click(kNextX, kNextY);
  EXPECT_EQ(dictionary->current(), 5);
}

TEST_F(DictionaryTest, NineteenLinesDoNotScrollAndTwentyScrollByThirtyAtMost) {
  Engine& e = run.engine();
  // Lines are 30 pixels high. The 19-line entry shows no cursor and stays at scroll 0 through the
  // wheel, the held down arrow and a bar drag.
  UseFile(DictionarySource({19, 20}));
  Unlock({1, 2});
  Open();
  ASSERT_EQ(dictionary->textHeight(), 19 * 30);
  EXPECT_FALSE(dictionary->showsCursor());
  dictionary->Wheel(e, -1);
  Press(kDownX, kDownY);
  for (int i = 0; i < 5; ++i) dictionary->Frame(e);
  dictionary->Release(e, platform::kMouseLeft);
  Press(1090, 570);  // the bar
  PointAt(1090, 578);
  EXPECT_EQ(dictionary->scroll(), 0);
  dictionary->Release(e, platform::kMouseLeft);

  Click(kNextX, kNextY);
  ASSERT_EQ(dictionary->current(), 2);
  EXPECT_TRUE(dictionary->showsCursor());
  // Holding the down arrow scrolls 8 per frame (8, 16, 24) and clamps at 30; one frame of the up
  // arrow gives 22.
  Press(kDownX, kDownY);
  dictionary->Frame(e);
  EXPECT_EQ(dictionary->scroll(), 8);
  for (int i = 0; i < 5; ++i) dictionary->Frame(e);
  EXPECT_EQ(dictionary->scroll(), 30);
  dictionary->Release(e, platform::kMouseLeft);
  dictionary->Frame(e);
  EXPECT_EQ(dictionary->scroll(), 30);  // the scroll stops with the release
  Press(kUpX, kUpY);
  dictionary->Frame(e);
  EXPECT_EQ(dictionary->scroll(), 22);
  dictionary->Release(e, platform::kMouseLeft);
  // One wheel notch up returns to 0, and two notches down stop at the end, 30.
  dictionary->Wheel(e, +1);
  EXPECT_EQ(dictionary->scroll(), 0);
  dictionary->Wheel(e, -1);
  dictionary->Wheel(e, -1);
  EXPECT_EQ(dictionary->scroll(), 30);
  // Dragging the bar: the track's top is scroll 0, its foot (y 578) the end.
  Press(1090, 300);
  // The track runs from y 68 to 578, 510 pixels: 30 * 232 / 510 = 13 in integer division. Points
  // beyond either end clamp to 0 and 30.
  EXPECT_EQ(dictionary->scroll(), 30 * (300 - 68) / 510);
  PointAt(1090, 40);
  EXPECT_EQ(dictionary->scroll(), 0);
  PointAt(1090, 700);
  EXPECT_EQ(dictionary->scroll(), 30);
  dictionary->Release(e, platform::kMouseLeft);
  PointAt(1090, 300);
  EXPECT_EQ(dictionary->scroll(), 30);  // no longer dragging
}

TEST_F(DictionaryTest, ClicksOnNoButtonDoNothingAndARightClickCloses) {
  Engine& e = run.engine();
  // The point (640, 300) hits no button. A right press closes the screen, as does the exit button
  // at (1200, 670).
  UseFile(DictionarySource({3, 3}));
  Unlock({1, 2});
  Open();
  Click(640, 300);
  EXPECT_EQ(e.state.systemScreen, kScreenDictionary);
  EXPECT_EQ(dictionary->current(), 1);
  Press(640, 300, platform::kMouseRight);
  EXPECT_EQ(e.state.systemScreen, kScreenNone);
  Open();
  Click(1200, 670);  // exit
  EXPECT_EQ(e.state.systemScreen, kScreenNone);
  EXPECT_EQ(dictionary->current(), 1);  // kept for the next opening
}

TEST_F(DictionaryTest, AFileWithoutMaxKeepsTheCountAndAMissingEntryKeepsThePage) {
  Engine& e = run.engine();
  UseFile(DictionarySource({3, 21}));
  Unlock({1, 2});
  Open();
  ASSERT_EQ(dictionary->entryCount(), 2);
  Click(kNextX, kNextY);
  ASSERT_EQ(dictionary->textHeight(), 21 * 30);
  // ResetPresentation closes the open dictionary, so it can be reopened with the new file.
  ResetPresentation(e);
  EXPECT_EQ(e.state.systemScreen, kScreenNone);
  UseFile("#RULE_DIC\n:001\nonly\n");  // no MAX line; entry 2 is missing
  Open();
  // Without a MAX line the previous count of 2 stays, and the missing entry 2 leaves the 21-line
  // page as it was.
  EXPECT_EQ(dictionary->entryCount(), 2);
  EXPECT_EQ(dictionary->current(), 2);
  EXPECT_EQ(dictionary->textHeight(), 21 * 30);  // the previous page stays
  // Next wraps to entry 1, whose single line gives a height of 30.
  Click(kNextX, kNextY);
  EXPECT_EQ(dictionary->current(), 1);
  EXPECT_EQ(dictionary->textHeight(), 30);
}

// Every graphic lost (the display went away) or flushed (MEMCLR and JMP): the engine's rebuild
// makes the open dictionary again from its pictures, the same page, hover and scroll cursor.
TEST_F(DictionaryTest, RebuildingTheGraphicsShowsTheSamePage) {
  Engine& e = run.engine();
  PictureTable& pictures = run.pictures();
  // The colour arguments are blue, green, red, so the base (40, 30, 20) reads back as 0xFF141E28
  // and the entry picture as 0xFFA00A5A.
  pictures.Add("SYS_MP_BASE", SolidPicture(1280, 720, 40, 30, 20));
  pictures.Add("SYS_MP_NEXT1", SolidPicture(39, 64, 0, 0, 200));
  pictures.Add("SYS_MP_NEXT2", SolidPicture(39, 64, 0, 200, 0));
  pictures.Add("SYS_MP_CUR", SolidPicture(26, 16, 200, 200, 200));
  pictures.Add("DIC_001", SolidPicture(300, 200, 90, 10, 160));
  UseFile(DictionarySource({25}));
  Unlock({1});
  Open();
  // Hovering the next button makes it show its second, green picture.
  PointAt(kNextX, kNextY);
  // Copies the whole 1280 x 720 back buffer, so that entire frames can be compared.
  auto frame = [&] {
    ComposeFrame(e);
    const uint8_t* pixels = run.renderer().BackBufferPixels();
    return std::vector<uint8_t>(pixels, pixels + 1280 * 720 * 4);
  };
  const std::vector<uint8_t> before = frame();
  ASSERT_EQ(run.BackPixel(5, 5), 0xFF141E28u);           // the base
  ASSERT_EQ(run.BackPixel(1150, 340), 0xFF00C800u);      // the hovered next button
  ASSERT_EQ(run.BackPixel(176 + 5, 40 + 5), 0xFFA00A5Au);  // the entry's picture

  // Drops every graphic's pixels, as a lost display would; the renderer then reports the loss
  // once.
  run.renderer().DropGraphicPixels();
  ASSERT_TRUE(run.renderer().TakeGraphicsLost());
  RebuildGraphics(e, true);
  EXPECT_EQ(frame(), before) << "after the display was lost";
  FlushAndRebuild(e);
  EXPECT_EQ(frame(), before) << "after the pictures were flushed";
}

}  // namespace
}  // namespace tova::test
