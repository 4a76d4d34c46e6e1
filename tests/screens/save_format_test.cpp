/*
 * Tests the byte layout of the save formats: the checksum, the global file shared by all saves,
 * the variable blocks of a slot and the header of strings in front of them. Each test builds a
 * record from known values, checks chosen bytes at fixed offsets, and then reads the record back
 * or damages it. A change to any offset, size or field order in the format shows up as a failed
 * offset check here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/little_endian.h"
#include "screens/save_format.h"

namespace tova {
namespace {

TEST(SaveFormat, ChecksumStartsFromZeroWithoutFinalInversion) {
  // The usual CRC-32 of "123456789" is 0xCBF43926; this walk differs in its start and end.
  const char* text = "123456789";
  // With a zero start and no final inversion, the result differs from the usual CRC-32 value
  // quoted above.
  EXPECT_EQ(SaveChecksum(reinterpret_cast<const uint8_t*>(text), 9), 0x2DFD2D88u);
  EXPECT_EQ(SaveChecksum(nullptr, 0), 0u);
  const uint8_t zero = 0;
  // With the register starting at zero, a zero byte shifts only zeros through it, so a single zero
  // byte gives 0, the same as empty input.
  EXPECT_EQ(SaveChecksum(&zero, 1), 0u);
  const uint8_t one = 1;
  EXPECT_EQ(SaveChecksum(&one, 1), 0x77073096u);
}

TEST(SaveFormat, GlobalFileLayoutAndFlagsAreOredAcrossSaves) {
  auto vars = std::make_unique<Variables>();
  // Each flag region is a separate buffer handed to the merge through a struct of three pointers;
  // the file has fixed offsets for all of them.
  std::vector<uint8_t> read(kReadFlagsSize, 0), viewer(kViewerFlagsSize, 0), extra(kExtraFlagsSize, 0);
  read[0] = 0x01;
  viewer[5] = 0x80;
  extra[511] = 0x42;
  // E bits are packed eight to a byte, low bit first, so E9 is bit 1 of the second byte.
  vars->e[9] = true;  // byte 1, bit 1
  vars->g[0] = -2;
  vars->b[kGlobalBytesFirst + 9999] = 7;  // B39999
  SaveBytes file;
  MergeGlobalFile(file, {read.data(), viewer.data(), extra.data()}, *vars);
  // The asserted offsets place the regions back to back: read flags from 4, viewer flags from
  // 65540, extra flags from 67588, E bits from 68100 and G values from 68225. The checksum sits at
  // 68625 and covers everything before it. The global bytes start at 68629, so index 9999 of them
  // lands at 78628.
  ASSERT_EQ(file.size(), kGlobalFileSize);
  EXPECT_EQ(file[4], 0x01);
  EXPECT_EQ(file[65540 + 5], 0x80);
  EXPECT_EQ(file[67588 + 511], 0x42);
  EXPECT_EQ(file[68100 + 1], 0x02);
  // G values are stored as little-endian 32-bit two's complement, so -2 reads as 0xFFFFFFFE.
  EXPECT_EQ(platform::ReadLe32(&file[68225]), 0xFFFFFFFEu);
  EXPECT_EQ(platform::ReadLe32(&file[68625]), SaveChecksum(file.data(), 68625));
  EXPECT_EQ(file[78628], 7);
  EXPECT_TRUE(GlobalFileValid(file));

  // A second save with memory cleared keeps every flag of the file and adds the new ones.
  std::fill(read.begin(), read.end(), 0);
  read[1] = 0x10;
  vars->e.reset();
  vars->g[0] = 5;
  vars->b[kGlobalBytesFirst + 9999] = 0;
  // Null viewer and extra pointers leave those regions of the file as they were, which is why
  // extra byte 511 still reads 0x42 below.
  MergeGlobalFile(file, {read.data(), nullptr, nullptr}, *vars);
  // Read flags and E bits are ORed into the file, so bits set by the first merge stay even though
  // memory no longer has them. G values are replaced.
  EXPECT_EQ(file[4], 0x01);
  EXPECT_EQ(file[5], 0x10);
  EXPECT_EQ(file[68100 + 1], 0x02);
  EXPECT_EQ(file[67588 + 511], 0x42);
  EXPECT_EQ(platform::ReadLe32(&file[68225]), 5u);
  EXPECT_EQ(file[78628], 0);  // the global bytes are overwritten, not merged
  EXPECT_TRUE(GlobalFileValid(file));

  // Reading it back ORs the flags into memory and copies settings and bytes.
  auto back = std::make_unique<Variables>();
  std::vector<uint8_t> readBack(kReadFlagsSize, 0), viewerBack(kViewerFlagsSize, 0), extraBack(kExtraFlagsSize, 0);
  // Reading copies the file's flags into zeroed buffers here, so the result equals the file; with
  // non-zero buffers the bits would be ORed.
  ReadGlobalFile(file, {readBack.data(), viewerBack.data(), extraBack.data()}, *back);
  EXPECT_EQ(readBack[0], 0x01);
  EXPECT_EQ(viewerBack[5], 0x80);
  EXPECT_EQ(extraBack[511], 0x42);
  EXPECT_TRUE(back->e[9]);
  EXPECT_EQ(back->g[0], 5);

  file[100] ^= 1;  // inside the checksum
  EXPECT_FALSE(GlobalFileValid(file));
  file[100] ^= 1;
  // Offset 70000 lies past 68629, among the global bytes, so the checksum does not see the change.
  file[70000] ^= 1;  // the global bytes are outside it
  EXPECT_TRUE(GlobalFileValid(file));
  // One byte short of kGlobalFileSize is refused whatever the checksum says.
  file.pop_back();
  EXPECT_FALSE(GlobalFileValid(file));
}

TEST(SaveFormat, VariableBlocksInTheirStoredOrder) {
  auto vars = std::make_unique<Variables>();
  vars->v[0] = -1;
  vars->v[9999] = 0x1234;
  vars->b[0] = 0x11;        // B10000
  vars->b[29999] = 0x22;    // B39999
  vars->f[8 * 1249 + 7] = true;
  vars->d[0] = 0x01020304;
  vars->r[999] = -5;
  vars->l[0] = -3;
  vars->s[0] = 0x0A0B0C0D;
  // The 0xEE fill keeps a value the writer failed to store from reading as zero.
  std::vector<uint8_t> blocks(kSlotBlocksSize, 0xEE);
  WriteVariableBlocks(*vars, blocks.data());
  // Offsets traced from the asserts: V as 16-bit values from 0, B bytes from 20000, F bits from
  // 50000, then D, R, L and S as 32-bit values from 51250, 55250, 59250 and 63250. F bit 8*1249+7
  // is therefore bit 7 of F byte 1249, which reads 0x80.
  EXPECT_EQ(platform::ReadLe16(&blocks[0]), 0xFFFF);
  EXPECT_EQ(platform::ReadLe16(&blocks[19998]), 0x1234);
  EXPECT_EQ(blocks[20000], 0x11);
  EXPECT_EQ(blocks[49999], 0x22);
  EXPECT_EQ(blocks[50000 + 1249], 0x80);
  EXPECT_EQ(platform::ReadLe32(&blocks[51250]), 0x01020304u);
  EXPECT_EQ(platform::ReadLe32(&blocks[55250 + 3996]), 0xFFFFFFFBu);
  EXPECT_EQ(platform::ReadLe32(&blocks[59250]), 0xFFFFFFFDu);  // L before S
  EXPECT_EQ(platform::ReadLe32(&blocks[63250]), 0x0A0B0C0Du);

  auto back = std::make_unique<Variables>();
  ReadVariableBlocks(blocks.data(), *back);
  EXPECT_EQ(std::memcmp(back->v, vars->v, sizeof vars->v), 0);
  EXPECT_EQ(std::memcmp(back->b, vars->b, sizeof vars->b), 0);
  EXPECT_EQ(back->f, vars->f);
  EXPECT_EQ(back->d[0], vars->d[0]);
  EXPECT_EQ(back->r[999], -5);
  EXPECT_EQ(back->l[0], -3);
  EXPECT_EQ(back->s[0], vars->s[0]);
}

// Fills the first or last entry of several string arrays, so both ends of each array are exercised
// by the round trip.
SlotHeader SampleHeader() {
  SlotHeader h;
  h.label = SlotLabel(2026, 3, 4, 5, 6, 7, "Chapter");
  h.script = "MAIN";
  h.callers[0] = "CALLER";
  h.background = "BG01";
  h.sprites[39] = "LAST";
  h.message = "one\ntwo";
  h.strings[5] = "title";
  h.objects[0] = "OBJ";
  h.pendingVoices = "v1,v2";
  return h;
}

TEST(SaveFormat, HeaderStringsInOrderAndBackToTheSameRecord) {
  SlotHeader h = SampleHeader();
  h.backlog.push_back({"s", "b", "v", "newest"});
  h.backlog.push_back({"s2", "b2", "v2", "older"});
  const SaveBytes block = BuildSlotHeader(h).value();
  ASSERT_EQ(block.size(), kSlotHeaderSize);
  EXPECT_EQ(platform::ReadLe16(block.data()), 2);
  const std::string label = "2026/03/04 05:06:07\nChapter";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[2])), label);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[2 + label.size() + 1])), "MAIN");
  // Label, script, ten callers: the background comes next.
  size_t offset = 2 + label.size() + 1 + 5 + 7 + 9;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[offset])), "BG01");

  std::optional<SlotHeader> back = ParseSlotHeader(block.data(), block.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->label, label);
  EXPECT_EQ(back->callers[0], "CALLER");
  EXPECT_EQ(back->sprites[39], "LAST");
  EXPECT_EQ(back->message, "one\ntwo");
  EXPECT_EQ(back->strings[5], "title");
  EXPECT_EQ(back->objects[0], "OBJ");
  EXPECT_EQ(back->pendingVoices, "v1,v2");
  // Backlog entries keep their order, with index 0 being the first pushed.
  ASSERT_EQ(back->backlog.size(), 2u);
  EXPECT_EQ(back->backlog[0].text, "newest");
  EXPECT_EQ(back->backlog[1].scene, "b2");
}

TEST(SaveFormat, BacklogTooLongForTheHeaderKeepsTheNewestThatFit) {
  SlotHeader h = SampleHeader();
  // 300 entries of more than 200 bytes each exceed kSlotHeaderSize, so the builder must drop some.
  for (int i = 0; i < 300; ++i) h.backlog.push_back({"", "", "", std::string(200, 'a') + std::to_string(i)});
  const SaveBytes block = BuildSlotHeader(h).value();
  const int count = platform::ReadLe16(block.data());
  // The count written in the first two bytes is the number kept. Those are the leading entries,
  // and the block still ends in a zero byte.
  EXPECT_GT(count, 100);
  EXPECT_LT(count, 300);
  EXPECT_EQ(block.back(), 0);
  std::optional<SlotHeader> back = ParseSlotHeader(block.data(), block.size());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->backlog.size(), static_cast<size_t>(count));
  EXPECT_EQ(back->backlog[0].text, h.backlog[0].text);
  EXPECT_EQ(back->backlog[count - 1].text, h.backlog[count - 1].text);
}

TEST(SaveFormat, LabelsAndUnreadableHeaders) {
  // A chapter of "0" yields an empty second line, while "01" is kept as written.
  EXPECT_EQ(SlotLabel(2026, 12, 1, 0, 0, 9, "0"), "2026/12/01 00:00:09\n");
  EXPECT_EQ(SlotLabel(2026, 12, 1, 0, 0, 9, "01"), "2026/12/01 00:00:09\n01");
  // A block whose strings run past its end is refused; so is one too short for the count.
  SaveBytes block(kSlotHeaderSize, 'x');
  // All 'x' leaves no zero byte to end a string. A length of 1 cannot hold the two-byte count.
  EXPECT_FALSE(ParseSlotHeader(block.data(), block.size()));
  EXPECT_FALSE(ParseSlotHeader(block.data(), 1));
  // A huge message is cut so the block still holds every string after it.
  SlotHeader h = SampleHeader();
  h.message = std::string(40000, 'm');
  h.windowStyle = "STYLE";
  const SaveBytes cut = BuildSlotHeader(h).value();
  std::optional<SlotHeader> back = ParseSlotHeader(cut.data(), cut.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->windowStyle, "STYLE");
  EXPECT_GT(back->message.size(), 30000u);
  // Names that alone overflow the block cannot be saved.
  for (std::string& name : h.objects) name = std::string(1100, 'o');
  // BuildSlotHeader returns an empty optional instead of a truncated block when even an empty
  // message would not make room.
  EXPECT_FALSE(BuildSlotHeader(h));
}

}  // namespace
}  // namespace tova
