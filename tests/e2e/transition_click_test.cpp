// A click ends a running transition of every kind at once, and the script goes on; S3 decides
// whether it can (S3 = 1: no) and whether the transition holds the script at all (S3 = 2: no).
// Each case is played twice through "tova-tool play", with and without the click.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/patched_demo.h"

namespace tova::test {
namespace {

// The transition starts about frame 12 (the drop, the black background, a 10-frame sleep); the
// click comes at frame 13 (its press at 14) and the run ends at frame 18, before the shortest
// transition here (8 frames) has run its course. V20 = 1 once the script is past it.
constexpr int kClickFrame = 13;
constexpr int kFrames = 18;

TEST(TransitionClick, AClickEndsEachKindOfTransition) {
  struct Case {
    const char* what;
    const char* lines;  // the transition, and what comes before it
    int clicked;        // V20 with the click
    int waited;         // V20 without it
  };
  const Case cases[] = {
      {"cross-fade", "@BG S999,1", 1, 0},
      {"slow cross-fade", "@BG S999,3", 1, 0},
      {"soft rule wipe", "@BG S999,5", 1, 0},
      {"hard rule wipe", "@BG S999,8", 1, 0},
      {"lagged rule wipe", "@BG S999,10", 1, 0},
      {"column blinds", "@BG S999,11", 1, 0},
      {"row blinds", "@BG S999,12", 1, 0},
      {"mirrored blinds", "@BG S999,13", 1, 0},
      {"procedural mask", "@BG S999,14", 1, 0},
      {"diagonal mask", "@BG S999,22", 1, 0},
      {"iris out", "@BG S999,17", 1, 0},
      {"iris in", "@BG S999,18", 1, 0},
      {"timed fade", "@UPDATE 1000", 1, 0},
      {"masked fade", "@MFADE 1000,NO_RULE", 1, 0},
      {"unskippable (S3 = 1)", "!S3=1\n@BG S999,3", 0, 0},
      {"beside the script (S3 = 2)", "!S3=2\n@BG S999,3", 1, 1},
  };
  std::vector<DemoScript> scripts;
  for (const Case& c : cases) {
    scripts.push_back({"CLICK" + std::to_string(scripts.size()),
                       std::string("@BG S000,0\n@SLEEP 160\n") + c.lines + "\n!V20=1\n@SLEEP 30000\n"});
  }
  PatchedDemo game(scripts);
  ASSERT_TRUE(game.ok());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const std::string start = "0 drop /anywhere/" + scripts[i].name + ".S\n";
    ProcessResult clicked =
        game.Play(start + std::to_string(kClickFrame) + " click 640 300\n", kFrames, {"--var", "20"});
    ASSERT_EQ(clicked.exitCode, 0) << clicked.err;
    EXPECT_EQ(PrintedVariable(clicked.out, 20), c.clicked) << clicked.out;
    ProcessResult waited = game.Play(start, kFrames, {"--var", "20"});
    ASSERT_EQ(waited.exitCode, 0) << waited.err;
    EXPECT_EQ(PrintedVariable(waited.out, 20), c.waited) << waited.out;
  }
}

}  // namespace
}  // namespace tova::test
