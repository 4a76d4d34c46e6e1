// Compiled files: the writer's layout, loading into slots, and refusal of damaged files.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "script/disassembler.h"
#include "script_fixture.h"

namespace tova::test {
namespace {

// Checks the 16-byte header. It holds a 32-bit size of everything after it, the 32-bit code size,
// then 16-bit counts of strings, labels and source lines and a zero word; code, label offsets,
// strings and label names follow it.
TEST(CompiledFileTest, HeaderCountsDescribeTheTables) {
  // Three source lines and no trailing newline.
  Compiled compiled = CompileText(":top\nHello\n@JMP x:top");
  std::vector<uint8_t> file = WriteCompiledFile(compiled.script);
  const CompiledScript& s = compiled.script;
  size_t texts = 0;
  // Each string and label name is stored with a terminating zero byte, hence the +1.
  for (const std::string& t : s.strings) texts += t.size() + 1;
  for (const std::string& t : s.labelNames) texts += t.size() + 1;
  ASSERT_GE(file.size(), 16u);
  // Each label offset takes two bytes. For this script the size must also equal the file length
  // minus the header.
  EXPECT_EQ(ReadU32(&file[0]), s.code.size() + 2 * s.labelNames.size() + texts);
  EXPECT_EQ(ReadU32(&file[0]), file.size() - 16);
  EXPECT_EQ(ReadU32(&file[4]), s.code.size());
  EXPECT_EQ(ReadU16(&file[8]), 2);   // "Hello", "X:TOP"
  EXPECT_EQ(ReadU16(&file[10]), 1);
  EXPECT_EQ(ReadU16(&file[12]), 3);  // source lines, "@end" not counted
  EXPECT_EQ(ReadU16(&file[14]), 0);
  const size_t labels = 16 + s.code.size();
  EXPECT_EQ(ReadU16(&file[labels]), s.labelOffsets[0]);
  // The first string follows the single two-byte label offset.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[labels + 2])), "Hello");
  // Label names come last, so the file ends with "top" and its terminator. The name is kept in
  // lower case, while the jump target string was upper-cased.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[file.size() - 4])), "top");

  // Reading the file back must reproduce every table and the line count.
  std::optional<CompiledScript> read = ReadCompiledFile(file.data(), file.size());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->code, s.code);
  EXPECT_EQ(read->strings, s.strings);
  EXPECT_EQ(read->labelNames, s.labelNames);
  EXPECT_EQ(read->labelOffsets, s.labelOffsets);
  EXPECT_EQ(read->sourceLines, 3);
}

// A script with no strings or labels writes a size field equal to its code size.
TEST(CompiledFileTest, ScriptWithoutLabelsOrStrings) {
  Compiled compiled = CompileText("=");
  std::vector<uint8_t> file = WriteCompiledFile(compiled.script);
  EXPECT_EQ(ReadU32(&file[0]), compiled.script.code.size());
  ScriptEngine host;
  // Loads into slot 0 with 5 as the read-flag base; the slot name comes back upper-cased.
  ASSERT_TRUE(LoadScriptBytes(host.engine(), 0, "plain", file.data(), file.size(), 5));
  const ScriptSlot& slot = host.script().slots[0];
  EXPECT_EQ(slot.name, "PLAIN");
  EXPECT_EQ(slot.readFlagBase, 5);
  EXPECT_TRUE(slot.script.strings.empty());
  EXPECT_TRUE(slot.script.labelNames.empty());
  // Out-of-range indices, 0xFFFF included, give an empty text on an empty table.
  EXPECT_EQ(ScriptText(slot, 0xFFFF), "");
  EXPECT_EQ(ScriptText(slot, 3), "");
}

// Every file in the malformed folder must be refused by both the reader and the loader. Slot 0
// must still hold the script started before the attempts.
TEST(CompiledFileTest, DamagedFilesAreRefusedAndTheSlotKeepsItsScript) {
  const std::string folder = std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/script_load";
  std::vector<std::string> names = platform::ListDirectory(folder);
  // An empty folder would let the loop pass without checking anything.
  ASSERT_FALSE(names.empty());
  ScriptEngine host;
  host.Add("MAIN", "=");
  host.Start("MAIN");
  for (const std::string& name : names) {
    std::optional<platform::Bytes> bytes = platform::ReadWholeFile(folder + "/" + name);
    ASSERT_TRUE(bytes.has_value()) << name;
    EXPECT_FALSE(ReadCompiledFile(bytes->data(), bytes->size()).has_value()) << name;
    EXPECT_FALSE(LoadScriptBytes(host.engine(), 0, "BAD", bytes->data(), bytes->size(), 0)) << name;
    EXPECT_EQ(host.script().slots[0].name, "MAIN") << name;
  }
}

// These code images load, because the writer frames them as well-formed files. What is tested is
// that running them ends in idle mode.
TEST(CompiledFileTest, DamagedCodeStopsTheStoryInsteadOfRunningOff) {
  // Framing that runs past the end, jumps out of the code, a case slot that points nowhere.
  const std::vector<std::vector<uint8_t>> codes = {
      {0, 0, 9, 6},                                 // a record longer than the code
      {0, 0, 4, 8, 0, 0xFF, 0xFF},                  // "{" then nothing at its target
      {0, 0, 4, 9, 2, 0xFF, 0x7F},                  // "}" at depth 0
      {0, 0, 7, 52, 0x3C, 0xD7, 1, 0x40, 0, 0x00},  // CJMP whose slot points past the end
      {0, 0, 2, 7},                                 // a label record missing its index byte
      {0, 0, 0},                                    // a record with no code byte
  };
  for (const std::vector<uint8_t>& code : codes) {
    CompiledScript script;
    script.code = code;
    std::vector<uint8_t> file = WriteCompiledFile(script);
    ScriptEngine host;
    ASSERT_TRUE(LoadScriptBytes(host.engine(), 0, "BAD", file.data(), file.size(), 0));
    // Twenty steps is the cap, so a script that keeps running fails the check below rather than
    // hanging the test.
    for (int i = 0; i < 20 && host.engine().state.gameMode == kModeStory; ++i) StepScript(host.engine());
    EXPECT_EQ(host.engine().state.gameMode, kModeIdle);
    // The disassembler must still produce lines for each damaged image.
    EXPECT_FALSE(DisassembleCode(script).empty());
  }
}

// Nine records: the label, the assignment, the IF and its inline JMP as two, SELECT, the two
// braces and the case, and the end record appended after the last line.
TEST(CompiledFileTest, DisassemblyNamesEveryRecord) {
  Compiled compiled = CompileText(":top\n!V1 = V2 + 3\n@IF V1 > 2 @JMP next:top\n@SELECT\n{\n<(Q5=0)a\n}");
  std::vector<std::string> lines = DisassembleCode(compiled.script);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_NE(lines[0].find("LABEL       :top"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("ASSIGN      V1 = V2 + 3"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("IF          V1 > 2"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("JMP         0 \"NEXT:TOP\""), std::string::npos) << lines[3];
  // A SELECT without a variable shows "-" in place of one.
  EXPECT_NE(lines[4].find("SELECT      - cases @"), std::string::npos) << lines[4];
  EXPECT_NE(lines[6].find("CASE        \"a\" (Q5 = 0)"), std::string::npos) << lines[6];
  EXPECT_NE(lines[8].find("line 8"), std::string::npos) << lines[8];
}

}  // namespace
}  // namespace tova::test
