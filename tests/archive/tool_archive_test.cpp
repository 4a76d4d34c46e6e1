// tova-tool picture, pack, list and extract, run as the author runs them.
#include <gtest/gtest.h>

#include "archive/archive_set.h"
#include "archive/load_picture.h"
#include "archive/load_script_image.h"
#include "archive/packed_picture.h"
#include "picture_samples.h"
#include "platform/files.h"
#include "platform/png.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova {
namespace {

using test::RunProcess;
using test::ToolPath;

// A compiled script file: header (length after it, code length, counts, source lines), code.
std::vector<uint8_t> CompiledScript(int lines, uint8_t marker) {
  // The line count goes in as two little-endian bytes at offsets 12 and 13 of the 22, and marker
  // lands at offset 20, where later checks read it back.
  const uint8_t low = static_cast<uint8_t>(lines), high = static_cast<uint8_t>(lines >> 8);
  // 6 bytes after the header: one record (line 0, body 2: END and a marker byte) and the final 0.
  return {6, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, low, high, 0, 0, 0, 0, 2, 31, marker, 0};
}

class ToolArchiveTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return folder.File(name); }
  test::ProcessResult Tool(const std::vector<std::string>& args) { return RunProcess(ToolPath(), args); }
  // Each test gets its own temporary folder; File names a path inside it.
  test::TempFolder folder;
};

TEST_F(ToolArchiveTest, ScriptsGetTheSumOfTheLinesBeforeThemAsReadFlagBase) {
  ASSERT_TRUE(test::WriteBytes(File("A.CMP"), CompiledScript(5, 1)));
  ASSERT_TRUE(test::WriteBytes(File("b.CMP"), CompiledScript(7, 2)));
  ASSERT_TRUE(test::WriteBytes(File("_start.CMP"), CompiledScript(1, 3)));
  auto packed = Tool({"pack", "scripts", File("tv_scr.tva"), File("A.CMP"), File("b.CMP"), File("_start.CMP")});
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  auto listed = Tool({"list", File("tv_scr.tva")});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  // Each list line gives the name in upper case, the size of 22, a column that grows by 22 from
  // entry to entry, and the read-flag base: 0, then 5, then 5 + 7 = 12.
  EXPECT_NE(listed.out.find("A\t22\t112\t0\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("B\t22\t134\t5\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("_START\t22\t156\t12\n"), std::string::npos) << listed.out;

  // Line counts from the compiler's list win over the files' own.
  ASSERT_TRUE(test::WriteText(File("LINES.TXT"), "A 10\nb 3\n_start 1\n"));
  // With LINES.TXT, b's base becomes A's 10, and _start's becomes 10 + 3 = 13.
  packed = Tool({"pack", "scripts", File("tv_scr.tva"), "--lines", File("LINES.TXT"), File("A.CMP"), File("b.CMP"),
                 File("_start.CMP")});
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  listed = Tool({"list", File("tv_scr.tva")});
  EXPECT_NE(listed.out.find("B\t22\t134\t10\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("_START\t22\t156\t13\n"), std::string::npos) << listed.out;

  ASSERT_TRUE(test::WriteText(File("NOT.CMP"), "plain text"));
  // A file that is not a compiled script makes pack exit with 1.
  EXPECT_EQ(Tool({"pack", "scripts", File("x.tva"), File("NOT.CMP")}).exitCode, 1);
}

TEST_F(ToolArchiveTest, ANameTooLongForItsRecordIsAnError) {
  ASSERT_TRUE(test::WriteBytes(File("LONGNAME.CMP"), CompiledScript(1, 1)));
  auto result = Tool({"pack", "scripts", File("short.tva"), "--record-size", "20", File("LONGNAME.CMP")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("does not fit a record of 20 bytes"), std::string::npos) << result.err;
  // The failed pack leaves no archive behind.
  EXPECT_FALSE(platform::FileExists(File("short.tva")));
  // One byte more room is enough: 8 name bytes, the NUL and 12 bytes of numbers.
  result = Tool({"pack", "scripts", File("short.tva"), "--record-size", "21", File("LONGNAME.CMP")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(ToolArchiveTest, PatchEntriesAreTypedByExtensionAndFoundByType) {
  // Index 2 of VariedPictures is the transparent sprite, so alpha must survive the trip.
  const test::SamplePicture sprite = test::VariedPictures()[2];
  ASSERT_TRUE(platform::WritePngFile(File("OP.png"), sprite.width, sprite.height, sprite.bgra.data(), true));
  ASSERT_TRUE(test::WriteBytes(File("op.CMP"), CompiledScript(4, 9)));
  ASSERT_TRUE(test::WriteText(File("V001.ogg"), "OggS and the rest"));
  ASSERT_TRUE(test::WriteBytes(File("main.CMP"), CompiledScript(30, 1)));
  ASSERT_TRUE(test::WriteBytes(File("op_base.CMP"), CompiledScript(2, 1)));
  std::string game = folder.path() + "/game";
  ASSERT_TRUE(platform::MakeDirectory(game));
  // The base archive holds main, 30 lines, then op_base, so op_base's base there is 30; op_base is
  // then replaced by a file with marker 7 for the patch.
  ASSERT_EQ(Tool({"pack", "scripts", game + "/tv_scr.tva", File("main.CMP"), File("op_base.CMP")}).exitCode, 0);
  ASSERT_TRUE(platform::RemoveFile(File("op_base.CMP")));
  ASSERT_TRUE(test::WriteBytes(File("OP_BASE.CMP"), CompiledScript(2, 7)));
  auto packed = Tool({"pack", "patch", game + "/tv_apnd1.tva", "--bases-from", game + "/tv_scr.tva", File("OP.png"),
                      File("op.CMP"), File("V001.ogg"), File("OP_BASE.CMP")});
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  ASSERT_EQ(Tool({"pack", "pictures", game + "/tv_gra.tva"}).exitCode, 0);

  auto listed = Tool({"list", game + "/tv_apnd1.tva"});
  EXPECT_NE(listed.out.find("OP\t"), std::string::npos);
  EXPECT_NE(listed.out.find("\tpicture\t"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\tscript\t-1\n"), std::string::npos) << listed.out;  // not in the base archive
  EXPECT_NE(listed.out.find("\tscript\t30\n"), std::string::npos) << listed.out;  // OP_BASE keeps its base
  // 17 is the length of the text written to V001.ogg.
  EXPECT_NE(listed.out.find("V001\t17\t"), std::string::npos) << listed.out;

  ArchiveSet set;
  // The test takes a false result from OpenArchives as the folder opening.
  ASSERT_FALSE(OpenArchives(set, game));
  // Lower-case lookups find the upper-case entries.
  auto picture = LoadPicture(set, "op");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->bgra == sprite.bgra);
  auto script = LoadScriptImage(set, "op");
  ASSERT_TRUE(script);
  // Offset 20 holds CompiledScript's marker: op's 9, and for op_base the patch's 7 rather than the
  // base archive's 1.
  EXPECT_EQ(script->bytes[20], 9);
  EXPECT_EQ(LoadScriptImage(set, "op_base")->bytes[20], 7);

  ASSERT_TRUE(test::WriteText(File("BAD.ogg"), "RIFF"));
  // A .ogg starting with RIFF is refused by ogg-music, and the next line refuses a patch given the
  // same file twice.
  EXPECT_EQ(Tool({"pack", "ogg-music", File("x.tva"), File("BAD.ogg")}).exitCode, 1);
  EXPECT_EQ(Tool({"pack", "patch", File("x.tva"), File("op.CMP"), File("op.CMP")}).exitCode, 1);  // twice
}

TEST_F(ToolArchiveTest, PicturesRoundTripThroughEncodeDecodePackAndExtract) {
  for (const test::SamplePicture& sample : test::VariedPictures()) {
    std::string png = File("in.png");
    ASSERT_TRUE(platform::WritePngFile(png, sample.width, sample.height, sample.bgra.data(), true));
    ASSERT_EQ(Tool({"picture", "encode", png, File("P")}).exitCode, 0) << sample.name;
    ASSERT_EQ(Tool({"pack", "pictures", File("gra.tva"), File("P")}).exitCode, 0) << sample.name;
    // Extracting by lower-case p must give back the packed file byte for byte.
    ASSERT_EQ(Tool({"extract", File("gra.tva"), "p", File("P2")}).exitCode, 0) << sample.name;
    EXPECT_EQ(platform::ReadWholeFile(File("P2")), platform::ReadWholeFile(File("P")));
    ASSERT_EQ(Tool({"picture", "decode", File("P2"), File("out.png")}).exitCode, 0) << sample.name;
    EXPECT_TRUE(test::FramesEqual("tool-" + sample.name, test::LoadPicture(File("out.png")),
                                  test::Picture{sample.width, sample.height, sample.bgra}));
  }
  EXPECT_EQ(Tool({"extract", File("gra.tva"), "missing", File("x")}).exitCode, 1);
  EXPECT_EQ(Tool({"picture", "decode", File("in.png"), File("x.png")}).exitCode, 1);  // not a packed picture
}

TEST_F(ToolArchiveTest, NamesAreShiftJis) {
  ASSERT_TRUE(test::WriteText(File("音楽.mpg"), "movie"));
  ASSERT_EQ(Tool({"pack", "movies", File("tv_anim.tva"), File("音楽.mpg")}).exitCode, 0);
  // The table stores the name as four encoded bytes, while list prints and extract accepts the
  // UTF-8 form.
  auto table = ReadFileTable(File("tv_anim.tva"), ArchiveKind::Plain);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->names[0], "\x89\xb9\x8a\x79");
  EXPECT_NE(Tool({"list", File("tv_anim.tva")}).out.find("音楽\t5\t"), std::string::npos);
  ASSERT_EQ(Tool({"extract", File("tv_anim.tva"), "音楽", File("m")}).exitCode, 0);
  EXPECT_EQ(platform::ReadWholeFile(File("m")), (std::vector<uint8_t>{'m', 'o', 'v', 'i', 'e'}));
}

}  // namespace
}  // namespace tova
