// The player's keys and the window menu through "tova-tool play": holding Ctrl skips the text
// read before and, with skip kind 0, stops at the first line not read yet; the window menu's
// commands and the W key do what their names say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/frame_check.h"
#include "support/patched_demo.h"

namespace tova::test {
namespace {

// Three pages; V20 tells how many of them were left behind. They take the place of the demo's
// TEXT_DEMO, whose read-mark numbers they use (a new script would keep no read marks).
constexpr const char* kPages =
    "!G65=V21\n"
    "一枚目\n!V20=1\n"
    "二枚目\n!V20=2\n"
    "三枚目\n!V20=3\n"
    "@SLEEP 30000\n";

TEST(SkipRead, SkipKindZeroPassesReadPagesAndStopsAtTheFirstUnreadLine) {
  PatchedDemo game{{"TEXT_DEMO", kPages}, {"KIND2", std::string("!V21=2\n@JMP TEXT_DEMO\n")}};
  ASSERT_TRUE(game.ok());
  TempFolder saves;
  // First reading: one click, so the first two pages are read and the third is not.
  ProcessResult first = game.Play("0 drop /anywhere/TEXT_DEMO.S\n60 click 640 600\n", 100,
                                  {"--save-dir", saves.path(), "--var", "20"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(PrintedVariable(first.out, 20), 1) << first.out;

  // Again, holding Ctrl from frame 30: skip kind 0 passes the two read pages and waits at the
  // third; kind 2 skips unread text too and runs past it.
  struct Case {
    const char* start;
    int pagesLeft;
  };
  for (const Case c : {Case{"TEXT_DEMO", 2}, Case{"KIND2", 3}}) {
    SCOPED_TRACE(c.start);
    ProcessResult again = game.Play("0 drop /anywhere/" + std::string(c.start) + ".S\n30 key 0x1D down\n", 200,
                                    {"--save-dir", saves.path(), "--var", "20"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(PrintedVariable(again.out, 20), c.pagesLeft) << again.out;
  }
}

// Auto mode (the A key) turned on in any frame of the first page, from the first in which the
// story runs (frame 2: the dropped script sets S1 in frame 1): at the frame that falls between
// the typed line's end and the page's wait too (frame 2 here), the page turns by itself.
TEST(AutoMode, APressInAnyFrameOfThePageTurnsItWithoutAClick) {
  PatchedDemo game{{"AUTOPAGE", "!S1=1\n一枚目\n!V20=1\n二枚目\n!V20=2\n@SLEEP 30000\n"}};
  ASSERT_TRUE(game.ok());
  for (int press = 2; press <= 30; ++press) {
    SCOPED_TRACE("A pressed at frame " + std::to_string(press));
    ProcessResult run = game.Play("0 drop /anywhere/AUTOPAGE.S\n" + std::to_string(press) + " key 0x1E\n", 260,
                                  {"--var", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(PrintedVariable(run.out, 20).value_or(0), 1) << run.out;
  }
}

// V20 counts the frames in which the story ran; a screen or panel that holds the game stops it.
constexpr const char* kCounting = "!S1=1\n!V20=0\n@LOOP\n{\n!V20=V20+1\n@VSYNC\n}\n";

TEST(WindowMenu, CommandsAndTheWKeyActThroughPlay) {
  PatchedDemo game{{"COUNTING", kCounting}};
  ASSERT_TRUE(game.ok());
  const std::string start = "0 drop /anywhere/COUNTING.S\n";
  ProcessResult plain = game.Play(start, 80, {"--var", "20"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const int running = PrintedVariable(plain.out, 20).value_or(0);
  ASSERT_GT(running, 60) << plain.out;

  struct Case {
    const char* input;
    bool holds;         // the story stood still for a while
    const char* notes;  // what "tova-tool play" says of events that could not act
  };
  const Case cases[] = {
      // The save and load screens open and hold the game until a right click closes them. The
      // menu offers them once it was built during play (W twice: maximised and back, the second
      // once the keys act again after the first switch).
      {"5 key 0x11\n17 key 0x11\n21 menu セーブ\n42 click 640 360 right\n", true, ""},
      {"5 key 0x11\n17 key 0x11\n21 menu ロード\n42 click 640 360 right\n", true, ""},
      // Maximising keeps the game running; the maximised window offers the way back, and the
      // window menu again once it is taken.
      {"10 menu 最大化\n20 menu ウィンドウに戻す\n30 menu 最大化\n", false, ""},
      {"10 key 0x11\n20 menu ウィンドウに戻す\n", false, ""},  // W maximises
      {"10 key 0x11\n20 key 0x11\n30 menu ウィンドウに戻す\n", false,
       "tova-tool play: frame 30: menu item \"ウィンドウに戻す\" is not in the menu or is greyed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ProcessResult run = game.Play(start + c.input, 80, {"--var", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int counted = PrintedVariable(run.out, 20).value_or(0);
    if (c.holds) {
      EXPECT_LT(counted, running - 20) << run.out;
    } else {
      EXPECT_GE(counted, running - 3) << run.out;  // a frame whose input was taken runs no story
    }
    // A sanitizer build adds its leak-suppression summary after the run's own notes.
    const std::string notes = run.err.substr(0, run.err.find("-----------------------------------------------------\nSuppressions used:"));
    EXPECT_EQ(notes, c.notes);
  }
}

}  // namespace
}  // namespace tova::test
