// tova-tool compile and disasm on folders of sources.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/frame_check.h"
#include "support/play_run.h"
#include "script_fixture.h"

namespace tova::test {
namespace {

// Gives an empty string when the file cannot be read, so a missing output file fails the
// comparison below instead of stopping the test.
std::string ReadText(const std::string& path) {
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST(ToolCompileTest, CompilesAFolderAndReportsErrorsWithTheirLines) {
  TempFolder folder;
  const std::string src = folder.path() + "/src";
  const std::string out = folder.path() + "/out";
  ASSERT_TRUE(platform::MakeDirectory(src));
  // _DEF.S holds the defines: WHO becomes Taro, which is why main.S's first line compiles to the
  // text "Taro です" checked further down.
  WriteText(src + "/_DEF.S", "; defines\n#WHO\tTaro\n");
  // UTF-8 source: a command nobody knows on line 3, a character Shift-JIS lacks on line 4.
  WriteText(src + "/main.S", "#WHO です\n=\n@FOO\n𠀋だ\n");
  // Shift-JIS source.
  WriteText(src + "/SECOND.S", Sjis("こんにちは\n@END\n"));

  // Errors in main.S make the exit code 1, yet the tool still writes LINES.TXT and the compiled
  // files.
  ProcessResult result = RunProcess(ToolPath(), {"compile", src, out});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(src + "/main.S:3: Syntax: FOO"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(src + "/main.S:4: Shift-JIS にない文字 \"𠀋\""), std::string::npos) << result.err;
  // One line per script with its source line count, ordered by the bytes of the names ('S' before
  // '_' before 'm'); SECOND has 2 lines, _DEF 2 and main 4.
  EXPECT_EQ(ReadText(out + "/LINES.TXT"), "SECOND 2\n_DEF 2\nmain 4\n");

  // The records are written all the same; the texts were converted to Shift-JIS.
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(out + "/main.CMP");
  ASSERT_TRUE(bytes.has_value());
  std::optional<CompiledScript> main = ReadCompiledFile(bytes->data(), bytes->size());
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(main->strings.at(0), Sjis("Taro です"));
  EXPECT_EQ(main->sourceLines, 4);
  ASSERT_TRUE(platform::FileExists(out + "/SECOND.CMP"));

  ProcessResult listing = RunProcess(ToolPath(), {"disasm", out + "/SECOND.CMP"});
  EXPECT_EQ(listing.exitCode, 0);
  // The text is stored in Shift-JIS but the listing shows it back as UTF-8.
  EXPECT_NE(listing.out.find("TEXT        \"こんにちは\""), std::string::npos) << listing.out;
  EXPECT_NE(listing.out.find("END"), std::string::npos);
}

TEST(ToolCompileTest, CleanFolderSucceedsAndTheConfigSetsThePauseMode) {
  TempFolder folder;
  const std::string src = folder.path() + "/src";
  const std::string out = folder.path() + "/out";
  ASSERT_TRUE(platform::MakeDirectory(src));
  WriteText(src + "/_DEF.S", "\n");
  WriteText(src + "/A.S", "Hello\n=\n");
  // An all-zero config with a single byte set to 1; the final check expects pause mode 1 to come
  // from it.
  std::vector<uint8_t> config(4096, 0);
  config[524] = 1;
  WriteBytes(folder.path() + "/_CONFIG.TVA", config);

  // The trailing "a" limits the run to one script, and it still selects A.S despite the different
  // case.
  ProcessResult result = RunProcess(ToolPath(), {"compile", "--config", folder.path() + "/_CONFIG.TVA", src, out, "a"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(platform::FileExists(out + "/_DEF.CMP"));  // only the named script
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(out + "/A.CMP");
  ASSERT_TRUE(bytes.has_value());
  std::optional<CompiledScript> a = ReadCompiledFile(bytes->data(), bytes->size());
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(Records(*a).at(1), (RecordBytes{1, {0}}));  // pause mode 1: the automatic pause is a no-op
}

TEST(ToolCompileTest, RefusesAFolderWithoutDefAndUnreadableFiles) {
  TempFolder folder;
  WriteText(folder.path() + "/A.S", "x\n");
  // The folder has no _DEF.S, so compiling fails even though A.S itself is fine.
  EXPECT_EQ(RunProcess(ToolPath(), {"compile", folder.path(), folder.path() + "/out"}).exitCode, 1);
  WriteText(folder.path() + "/bad.CMP", "not a script");
  ProcessResult listing = RunProcess(ToolPath(), {"disasm", folder.path() + "/bad.CMP"});
  EXPECT_EQ(listing.exitCode, 1);
  EXPECT_NE(listing.err.find("not a loadable compiled script"), std::string::npos);
}

}  // namespace
}  // namespace tova::test
