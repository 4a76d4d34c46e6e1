// "tova-tool check" on a new game with one fault at a time: each fault is reported once, as
// "SCRIPT:LINE: message" at the line that has it, and nothing else is; the demo is clean.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "tool_game.h"

namespace tova::test {
namespace {

using ::testing::HasSubstr;

// The built template game the faults are checked against (its archives stay as built).
const ToolGame& BaseGame() {
  // A function-local static, so the lambda runs on the first call only: every test in this file
  // shares one template game, built once, and the heap object is never freed.
  static ToolGame* game = [] {
    auto* made = new ToolGame;
    MakeToolGame(*made);
    return made;
  }();
  return *game;
}

// Binary mode keeps the bytes as they are, so the newline counts and offsets taken from the text
// match the file.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A copy of the base game's sources with some files replaced (an empty text removes one); it has
// a title script and a key of its own, so that only the fault under test is reported.
std::string Variant(const TempFolder& folder, const std::vector<std::pair<std::string, std::string>>& files) {
  // Each variant lives in its caller's temporary folder, so cases never see each other's files.
  const std::string dir = folder.File("variant");
  std::filesystem::copy(BaseGame().source, dir, std::filesystem::copy_options::recursive);
  // The source pictures are dropped; every check here runs against the base game's built archives.
  std::filesystem::remove_all(dir + "/pictures");
  EXPECT_TRUE(WriteText(dir + "/scripts/stitle.S", "!S1=0\n"));
  for (const auto& [name, text] : files) {
    // Because an empty text means removal, a case cannot replace a file with empty contents.
    if (text.empty()) std::filesystem::remove(dir + "/" + name);
    else EXPECT_TRUE(WriteText(dir + "/" + name, text));
  }
  std::string config = ReadText(dir + "/config.txt");
  const size_t key = config.find("registry_key = ");
  if (key != std::string::npos) {
    // The replaced span runs from the key to the end of its line; if that is the last line and has
    // no newline, find gives npos and std::string::replace clamps the count to the end of the
    // text.
    config.replace(key, config.find('\n', key) - key, "registry_key = check-variant");
    EXPECT_TRUE(WriteText(dir + "/config.txt", config));
  }
  return dir;
}

// A start script whose third line is the line under test.
std::string StartWith(const std::string& line) {
  return "!S1=1\n@BG BG_ROOM,0\n" + line + "\nおしまい。\n@GAMECLR\n@JMP _start\n";
}

TEST(Check, TheTemplateGameIsClean) {
  const ToolGame& base = BaseGame();
  ASSERT_EQ(base.made.exitCode, 0) << base.made.err;
  // Without --src only the archives are checked; with it the sources are checked too. An empty
  // output means no findings.
  ProcessResult archives = RunTool({"check", base.game});
  EXPECT_EQ(archives.out, "") << archives.err;
  ProcessResult sources = RunTool({"check", base.game, "--src", base.source});
  EXPECT_EQ(sources.out, "") << sources.err;
}

TEST(Check, EachFaultIsReportedOnceAtItsLine) {
  ASSERT_EQ(BaseGame().made.exitCode, 0) << BaseGame().made.err;
  const std::string kStart = "scripts/_start.S";
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    std::string where;  // file and line
    std::string message;
  };
  // A file paired with an empty text is removed from the variant, as with scripts/_MAP.S in the
  // first click-map case.
  const Case cases[] = {
      {{{kStart, StartWith("@BG NO_SUCH,0")}}, "scripts/_start.S:3", "picture NO_SUCH is in no archive"},
      {{{kStart, StartWith("@FACE NO_FACE,4")}}, "scripts/_start.S:3", "picture NO_FACE is in no archive"},
      {{{kStart, StartWith("@BG #NIGHT,0")}}, "scripts/_start.S:3", "background definition #NIGHT is not defined"},
      {{{kStart, StartWith("@SPR #A,#C")}}, "scripts/_start.S:3", "sprite definition #C is not defined"},
      {{{kStart, StartWith("@BG #ROOM_LAMP,0")},
        {"scripts/_bgset.S", "#RULE_BG2\n#ROOM_LAMP\nBG_ROOM\nLAMP_X,900,120\n#END\n"}},
       "scripts/_start.S:3",
       "picture LAMP_X (needed by #ROOM_LAMP) is in no archive"},
      {{{kStart, StartWith("@MUSIC 2")}}, "scripts/_start.S:3", "music BGM02 is in no archive"},
      {{{kStart, StartWith("@CV V_NONE")}}, "scripts/_start.S:3", "voice V_NONE is in no archive"},
      {{{kStart, StartWith("@SE SE_NONE")}}, "scripts/_start.S:3", "effect SE_NONE is in no archive"},
      {{{kStart, StartWith("@ANIM OPENING")}}, "scripts/_start.S:3", "movie OPENING is in no archive"},
      {{{kStart, StartWith("@CALL NOWHERE")}}, "scripts/_start.S:3", "script NOWHERE does not exist"},
      {{{kStart, StartWith("@CALL _start:NOLABEL")}}, "scripts/_start.S:3", "label NOLABEL is not in _START"},
      {{{kStart, StartWith("@IF V1=1 @GO NOLABEL")}}, "scripts/_start.S:3", "label NOLABEL is not in _START"},
      {{{kStart, StartWith("@CLICKMAP TOWN\n{\n<A\n}")}, {"scripts/_MAP.S", ""}}, "scripts/_start.S:3", "click map TOWN: the game has no _MAP"},
      {{{kStart, StartWith("@CLICKMAP TOWN\n{\n<A\n}")}, {"scripts/_MAP.S", "#RULE_MAP_OLD\n:PARK\nGRA:BG_ROOM,BG_ROOM\n*,0,0,10,10\n"}},
       "scripts/_start.S:3",
       "click map TOWN is not a section of _MAP"},
      {{{kStart, StartWith(":UNUSED")}}, "scripts/_start.S:3", "label UNUSED is never jumped to"},
      {{{kStart, StartWith("") + "つづき\n"}}, "scripts/_start.S:7", "unreachable: nothing comes here after the jump before"},
      {{{kStart, ""}}, "_start", "the game has no \"_start\" script"},
      {{{"scripts/_sprset.S", "#RULE_SPR2\n#A\nCHR_A\n#B\nCHR_B\n{\nBODY:,CHR_A\nFACE:1,FACE_A\n#END\n"}},
       "scripts/_sprset.S:6",
       "template block never closed: it is never expanded"},
      {{{"scripts/_sprset.S", "#RULE_SPR2\n#A\nCHR_A\n#B\nCHR_B\n{\nBODY:,CHR_A\n}\n#END\n"}},
       "scripts/_sprset.S:6",
       "template block expands to no definition (it needs a BODY and a FACE or PARTS)"},
  };
  // A fresh folder per case, so each variant starts from the base sources.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where + ": " + c.message);
    TempFolder folder;
    const std::string source = Variant(folder, c.files);
    ProcessResult run = RunTool({"check", BaseGame().game, "--src", source});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Script findings are printed with the variant's full path, so the expected place gets the
    // source folder in front; a game-wide place such as "_start" is printed as it stands.
    const std::string where = c.where.rfind("scripts/", 0) == 0 ? source + "/" + c.where : c.where;
    // Comparing the whole output, not a substring, checks that the fault is reported once and that
    // nothing else is.
    EXPECT_EQ(run.out, where + ": " + c.message + "\n") << run.err;
  }
}

TEST(Check, ConfigurationFieldOutOfRangeIsReportedAtItsLine) {
  ASSERT_EQ(BaseGame().made.exitCode, 0) << BaseGame().made.err;
  std::string config = ReadText(BaseGame().source + "/config.txt");
  const size_t at = config.find("font_kind = 1");
  ASSERT_NE(at, std::string::npos);
  // 13 is the length of "font_kind = 1", so only the value changes.
  config.replace(at, 13, "font_kind = 7");
  // The line number is one more than the count of newlines before the field; a field on the fourth
  // line has three before it.
  const int line = 1 + static_cast<int>(std::count(config.begin(), config.begin() + static_cast<long>(at), '\n'));
  TempFolder folder;
  const std::string source = Variant(folder, {{"config.txt", config}});
  ProcessResult run = RunTool({"check", BaseGame().game, "--src", source});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, source + "/config.txt:" + std::to_string(line) + ": font_kind: 7 is outside 0..1\n") << run.err;
}

TEST(Check, JsonListsEachFinding) {
  ASSERT_EQ(BaseGame().made.exitCode, 0) << BaseGame().made.err;
  TempFolder folder;
  // The unmatched quote in the picture name checks that the JSON output escapes it inside the
  // message string.
  const std::string source = Variant(folder, {{"scripts/_start.S", StartWith("@BG \"QUOTE,0")}});
  ProcessResult run = RunTool({"check", BaseGame().game, "--src", source, "--json"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("{\"script\": \"" + source + "/scripts/_start.S\", \"line\": 3, \"message\": "
                                 "\"picture \\\"QUOTE is in no archive\"}"));
}

TEST(Check, TheDemoIsClean) {
  // The demo must already be built; its sources are read from the repository's demo folder.
  ASSERT_TRUE(platform::IsDirectory(DemoGameFolder())) << "the demo game is not built";
  ProcessResult archives = RunTool({"check", DemoGameFolder()});
  EXPECT_EQ(archives.out, "") << archives.err;
  ProcessResult sources = RunTool({"check", DemoGameFolder(), "--src", std::string(TOVA_SOURCE_DIR) + "/demo"});
  EXPECT_EQ(sources.out, "") << sources.err;
}

}  // namespace
}  // namespace tova::test
