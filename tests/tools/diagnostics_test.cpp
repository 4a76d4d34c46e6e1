// What an author is told about a faulty script: "tova-tool check" and "tova-tool compile" name the
// file and line and say in English what was expected; a game that does not compile is said to
// be so first, with nothing else after it; at run time a jump to a missing label and a missing
// picture are logged at the line that has them, and the story goes on after the jump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tool_game.h"

namespace tova::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The template game, built once; each case checks a copy of its sources with _start.S replaced.
const ToolGame& Base() {
  static ToolGame* game = [] {
    auto* made = new ToolGame;
    MakeToolGame(*made);
    return made;
  }();
  return *game;
}

// A source folder like the template's, with a title script, a key of its own and this _start.S.
std::string SourceWith(const TempFolder& folder, const std::string& start, bool withTitle = true,
                       const std::string& key = "diagnostics-test") {
  const std::string dir = folder.File("src");
  std::filesystem::copy(Base().source, dir, std::filesystem::copy_options::recursive);
  EXPECT_TRUE(WriteText(dir + "/scripts/_start.S", start));
  if (withTitle) EXPECT_TRUE(WriteText(dir + "/scripts/stitle.S", "!S1=0\n@JMP _start\n"));
  else std::filesystem::remove(dir + "/scripts/stitle.S");
  std::string config = ReadText(dir + "/config.txt");
  const size_t at = config.find("registry_key = ");
  if (at != std::string::npos) config.replace(at, config.find('\n', at) - at, "registry_key = " + key);
  EXPECT_TRUE(WriteText(dir + "/config.txt", config));
  return dir;
}

// The start script with the line under test as line 3.
std::string StartWith(const std::string& line) {
  return "!S1=1\n@BG BG_ROOM,0\n" + line + "\nおしまい。\n@GAMECLR\n@JMP _start\n";
}

// One faulty line (or a few) at a time: the finding is at FILE:LINE and says what was expected.
TEST(Diagnostics, EachFaultNamesItsLineAndWhatWasExpected) {
  ASSERT_EQ(Base().made.exitCode, 0) << Base().made.err;
  struct Case {
    std::string start;
    int line;
    std::string says;
  };
  const Case cases[] = {
      // Compile errors, with the compiler's own words kept.
      {StartWith("@FOO 1"), 3, "Syntax: FOO 1 (FOO is not a command of the script language"},
      {StartWith("@BG ,5"), 3, "パラメータ不正 (BG expects a picture and a transition: @BG BG_ROOM,1)"},
      {"!S1=1\n@IF V1=1\n{\n「まだ」\n@END\nおしまい。\n", 3,
       "ブロック { } がおかしい。{ (the block opened here is never closed: a } is missing; the @END at line 5 inside "
       "it ends the script, it does not close the block (write } instead))"},
      {StartWith("}"), 3, "(this } closes no block: every } needs a { before it)"},
      // What the compiler accepts without a word.
      {StartWith("@ENDIF"), 3, "@ENDIF is not a command: it runs END (the first letters) with \"IF\" as its argument"},
      {StartWith("@SPRMOVE 1"), 3, "@SPRMOVE is not a command: it runs SPR (the first letters) with \"MOVE\""},
      {StartWith("@FACE FACE_A,4,7,9"), 3,
       "@FACE reads 2 arguments; \"7,9\" is not read (FACE expects a face picture and a mode"},
      {StartWith("@CLRS"), 3, "@CLRS is missing an argument (CLRS expects a transition: @CLRS 1)"},
      {StartWith("@MUSIC"), 3, "Syntax: MUSIC (MUSIC takes its arguments after a blank: MUSIC expects a piece number: @MUSIC 3)"},
      {StartWith("@IF V1=1 @SEOFF"), 3, "@SEOFF is missing an argument (SEOFF expects a slot (0 for all): @SEOFF 0)"},
      {StartWith("@SPR #A,#B,#A,#B,#A,#B"), 3, "@SPR: 6 fields, but the line-up has 5 places"},
      {StartWith("Hello, world!"), 3, "half-width characters \"Helo, wrd!\" in a message are not shown"},
      {StartWith("@JMP _start:NOLABEL"), 3, "label NOLABEL is not in _START"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    TempFolder folder;
    const std::string source = SourceWith(folder, c.start);
    ProcessResult run = RunTool({"check", Base().game, "--src", source});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr(source + "/scripts/_start.S:" + std::to_string(c.line) + ": ")) << run.out;
    EXPECT_THAT(run.out, HasSubstr(c.says)) << run.out;
  }
}

// The game as a whole: no title script, the starter's registry key.
TEST(Diagnostics, AGameWithoutTitleScriptOrWithTheStarterKeyIsWarned) {
  ASSERT_EQ(Base().made.exitCode, 0) << Base().made.err;
  TempFolder folder;
  const std::string source = SourceWith(folder, StartWith("はじめ。"), false, "my-game");
  ProcessResult run = RunTool({"check", Base().game, "--src", source});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("stitle: the game has no \"stitle\" script: the window menu's タイトルへ戻る"));
  const std::string config = ReadText(source + "/config.txt");
  const size_t at = config.find("registry_key = my-game");
  ASSERT_NE(at, std::string::npos);
  const long line = 1 + std::count(config.begin(), config.begin() + static_cast<long>(at), '\n');
  EXPECT_THAT(run.out, HasSubstr(source + "/config.txt:" + std::to_string(line) + ": registry_key: \"my-game\" is the "
                                 "starter game's key"));
  TempFolder clean;
  ProcessResult ok = RunTool({"check", Base().game, "--src", SourceWith(clean, StartWith("はじめ。"))});
  EXPECT_EQ(ok.exitCode, 0) << ok.out;
}

// Sources that do not compile: said first, and no cascade of missing pictures after it (the
// archives of the game are the template's, which lack the pictures named here).
TEST(Diagnostics, ABuildFailureIsReportedFirstAndAlone) {
  ASSERT_EQ(Base().made.exitCode, 0) << Base().made.err;
  TempFolder folder;
  const std::string source = SourceWith(folder, StartWith("@FOO 1\n@BG NO_SUCH_A,0\n@BG NO_SUCH_B,0"));
  ProcessResult run = RunTool({"check", Base().game, "--src", source});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out.rfind(source + "/scripts: 1 compile error: the sources do not build", 0), 0u) << run.out;
  EXPECT_THAT(run.out, HasSubstr("_start.S:3: Syntax: FOO 1"));
  EXPECT_THAT(run.out, Not(HasSubstr("is in no archive")));

  // "tova-tool compile" says the same with its line.
  ProcessResult compile = RunTool({"compile", source + "/scripts", folder.File("out")});
  EXPECT_EQ(compile.exitCode, 1);
  EXPECT_THAT(compile.err, HasSubstr("_start.S:3: Syntax: FOO 1 (FOO is not a command of the script language"));
}

// Runs a game headless with the script log on; returns the log.
std::string PlayWithLog(const ToolGame& game, const TempFolder& folder, const std::vector<std::string>& args,
                        ProcessResult& run) {
  const std::string log = folder.File("script.log");
  setenv("TOVA_SCRIPT_LOG", log.c_str(), 1);
  run = RunPlay(game.game, args);
  unsetenv("TOVA_SCRIPT_LOG");
  return ReadText(log);
}

// A jump to a label its script lacks: reported at the jump's line, and the story goes on after
// the jump instead of starting the script again. V2 counts the starts of _start.
TEST(Diagnostics, AJumpToAMissingLabelIsLoggedAtItsLineAndTheStoryGoesOn) {
  ToolGame game;
  MakeToolGame(game, {{"_start.S", "!V2=V2+1\n!S1=1\n@JMP _start:NOLABEL\n!V1=7\nつづき。\n@GAMECLR\n"}});
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  TempFolder folder;
  ProcessResult run;
  const std::string log = PlayWithLog(game, folder, {"--frames", "60", "--var", "1", "--var", "2"}, run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(log, HasSubstr("run-time _START:3: ラベル:NOLABEL"));
  EXPECT_EQ(PrintedVariable(run.out, 1), 7) << run.out;
  EXPECT_EQ(PrintedVariable(run.out, 2), 1) << run.out;
}

// A background whose picture is in no archive shows black; the log and explore say why.
TEST(Diagnostics, AMissingPictureIsLoggedAndExploreReportsIt) {
  ToolGame game;
  MakeToolGame(game, {{"_start.S", "!S1=1\n@BG BG_ROM,0\nおしまい。\n@GAMECLR\n"}});
  ASSERT_EQ(game.made.exitCode, 0) << game.made.err;
  TempFolder folder;
  ProcessResult run;
  const std::string log = PlayWithLog(game, folder, {"--frames", "30"}, run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(log, HasSubstr("run-time _START:2: 画像がない:BG_ROM (the picture is in no archive)"));
  ProcessResult explore = RunTool({"explore", game.game, "--quiet"});
  EXPECT_EQ(explore.exitCode, 1);
  EXPECT_THAT(explore.out, HasSubstr("errors: 1\n  _START:2: 画像がない:BG_ROM (the picture is in no archive)"));
}

}  // namespace
}  // namespace tova::test
