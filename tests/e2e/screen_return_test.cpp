// Screens over the story, played through "tova-tool play": leaving one brings back the frame it
// covered, pixel for pixel; the scene rewind opens only from story play; and the story does not
// move behind the right-click menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/frame_check.h"
#include "support/patched_demo.h"

namespace tova::test {
namespace {

// Key codes as the input script takes them.
constexpr int kBackspace = 0x0E;
constexpr int kReturn = 0x1C;
constexpr int kEscape = 0x01;
constexpr int kPageUp = 0xC9;

std::string At(int frame, const std::string& event) { return std::to_string(frame) + " " + event + "\n"; }
// Codes go as hex: a single decimal digit names the digit key.
std::string Key(int frame, int code) {
  static const char kHex[] = "0123456789ABCDEF";
  return At(frame, std::string("key 0x") + kHex[(code >> 4) & 15] + kHex[code & 15]);
}

// Plays a game with two captures and expects them to be the same frame.
void ExpectSameFrames(const PatchedDemo& game, const std::string& input, int before, int after,
                      const std::string& name, const std::vector<std::string>& extra = {}) {
  TempFolder shots;
  std::vector<std::string> args = extra;
  const std::string first = shots.File("before.png"), second = shots.File("after.png");
  args.insert(args.end(), {"--shot", std::to_string(before) + ":" + first, "--shot", std::to_string(after) + ":" + second});
  ProcessResult run = game.Play(input, after + 2, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Picture expected = LoadPicture(first);
  ASSERT_FALSE(expected.bgra.empty()) << run.err;
  EXPECT_TRUE(FramesEqual(name, LoadPicture(second), expected));
}

// A first page (so the backlog and the rewind have an entry), then a second one to stand at.
// SAVECTRL 0 lets the window menu offer saving.
constexpr const char* kFirstPage = "!S1=1\n@SAVECTRL 0\n@BG BG_MEADOW,0\n一枚目のページ。\n";
// The frames compared stand at a choice: no click-wait icon animates there.
constexpr const char* kChoice = "@SELECT\n{\n<川辺を歩く\n!V20=1\n<公園へ\n!V20=2\n}\n@SLEEP 30000\n";

TEST(ScreenReturn, LeavingAScreenBringsBackTheFrameItCovered) {
  struct Case {
    const char* what;
    std::string script;  // STAND, dropped at frame 0; its first page is clicked away at 40
    std::string next;    // NEXT, where STAND jumps to (or nothing)
    std::string events;  // after the first page
    int before, after;   // the two frames compared
  };
  const std::string secondPage = std::string(kFirstPage) + "二枚目のページ。\n";
  const Case cases[] = {
      // The backlog, opened once before a jump remade every graphic, then again over a choice
      // with a face and a name plate.
      {"backlog at a choice with a face, after a jump", secondPage + "@JMP NEXT\n",
       std::string(">$0\n@FACE FACE_A1,4\n「どこへ行こうか？」\n") + kChoice,
       Key(60, kBackspace) + Key(80, kEscape) + Key(100, kReturn) + Key(220, kBackspace) + Key(235, kEscape), 215,
       290},
      // The rewind after a scroll: the scrolled view, not the named background, comes back.
      {"rewind after a scroll", std::string(kFirstPage) + "@SCROLL SCROLL_SKY,0,5\n二枚目のページ。\n" + kChoice,
       "", Key(160, kPageUp) + Key(175, kEscape), 155, 230},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DemoScript> scripts{{"STAND", c.script}};
    if (!c.next.empty()) scripts.push_back({"NEXT", c.next});
    PatchedDemo game(scripts);
    ASSERT_TRUE(game.ok());
    const std::string input = "0 drop /anywhere/STAND.S\n" + Key(40, kReturn) + c.events;
    ExpectSameFrames(game, input, c.before, c.after, "screen-return");
  }
}

// A speaker's line read before is drawn in the read-text colour; leaving the rewind keeps it so.
TEST(ScreenReturn, LeavingTheRewindKeepsTheSpeakerInTheLinesColour) {
  PatchedDemo game{{"READ", std::string("!G54=1\n") + kFirstPage + ">$0\n「二回目に読むせりふ」\n" + kChoice}};
  ASSERT_TRUE(game.ok());
  TempFolder saves;
  const std::vector<std::string> keep{"--save-dir", saves.path()};
  const std::string start = "0 drop /anywhere/READ.S\n" + Key(40, kReturn);
  // The first run reads the lines; the second finds them read.
  ProcessResult first = game.Play(start, 150, keep);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ExpectSameFrames(game, start + Key(160, kPageUp) + Key(175, kEscape), 155, 230, "rewind-speaker", keep);
}

// Page Up over another system screen changes nothing: that screen stays as it is.
TEST(ScreenReturn, PageUpOpensTheRewindOnlyFromStoryPlay) {
  struct Case {
    const char* what;
    std::string script;
    std::string open;  // the events that open the screen, before frame 120
  };
  const std::string page = std::string(kFirstPage) + "二枚目のページ。\n";
  const Case cases[] = {
      {"dictionary", std::string(kFirstPage) + "@DICT 0\n@SLEEP 30000\n", ""},
      {"configuration", page + "@SLEEP 30000\n", At(60, "menu 設定")},
      {"save screen", page + "@SLEEP 30000\n", At(60, "menu セーブ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatchedDemo game{{"OVER", c.script}};
    ASSERT_TRUE(game.ok());
    const std::string input = "0 drop /anywhere/OVER.S\n" + Key(40, kReturn) + c.open + Key(125, kPageUp);
    ExpectSameFrames(game, input, 120, 150, "page-up-over-screen");
  }
}

// With the right-click menu open, the wheel towards the player does not turn the page behind it.
TEST(ScreenReturn, TheWheelDoesNotMoveTheStoryBehindTheRightClickMenu) {
  PatchedDemo game{{"WHEEL", "!S1=1\n!V20=0\n@BG BG_MEADOW,0\n一枚目のページ。\n!V20=1\n@SLEEP 30000\n"}};
  ASSERT_TRUE(game.ok());
  const std::string start = "0 drop /anywhere/WHEEL.S\n" + At(40, "click 640 300 right");
  ProcessResult run = game.Play(start + At(60, "wheel -1"), 80, {"--var", "20"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 20), 0) << run.out;
  // Without the menu the same wheel turns the page.
  ProcessResult plain = game.Play("0 drop /anywhere/WHEEL.S\n" + At(60, "wheel -1"), 80, {"--var", "20"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(PrintedVariable(plain.out, 20), 1) << plain.out;
}

}  // namespace
}  // namespace tova::test
