// Opening the archive set: which archives count, header checks, table reading, name look-up.
#include <gtest/gtest.h>

#include "archive/archive_name.h"
#include "archive/archive_set.h"
#include "archive/file_table.h"
#include "archive/music_entry.h"
#include "archive_fixture.h"

namespace tova {
namespace {

using test::Bytes;
using test::FixtureEntry;
using test::WriteArchive;

class ArchiveSetTest : public ::testing::Test {
 protected:
  void WriteBase() {
    WriteArchive(folder.File("tv_scr.tva"), ScriptArchiveLayout(), {{"_start", Bytes("S")}});
    WriteArchive(folder.File("tv_gra.tva"), PictureArchiveLayout(), {});
  }
  bool Open() { return OpenArchives(set, folder.path()); }

  test::TempFolder folder;
  ArchiveSet set;
};

TEST_F(ArchiveSetTest, FailsOnlyWithoutTheFirstScriptOrPictureArchive) {
  EXPECT_TRUE(Open());
  WriteArchive(folder.File("tv_scr.tva"), ScriptArchiveLayout(), {});
  EXPECT_TRUE(Open());  // no "tv_gra.tva"
  WriteArchive(folder.File("tv_gra.tva"), PictureArchiveLayout(), {});
  EXPECT_FALSE(Open());
  // A first script archive that opens but is malformed is left out; that is no failure here.
  ASSERT_TRUE(test::WriteBytes(folder.File("tv_scr.tva"), Bytes("not an archive at all")));
  EXPECT_FALSE(Open());
  EXPECT_FALSE(set.scripts[0]);
  EXPECT_TRUE(set.pictures[0]);
}

TEST_F(ArchiveSetTest, ChecksEachKindsHeader) {
  WriteBase();
  struct Case {
    const char* file;
    int byte;
    char value;
    bool kept;
  } cases[] = {
      {"tv_apnd1.tva", 3, '3', false},  // wrong fourth byte, rest valid
      {"tv_apnd2.tva", 2, 'Z', true},   // the kind letter of a patch is free
      {"tv_scr2.tva", 2, 'M', false},   // a script archive needs 'N'
      {"tv_scr3.tva", 3, '1', false},
      {"tv_gra2.tva", 3, '0', false},
      {"tv_gra3.tva", 2, 'Q', true},
      {"tv_jpg.tva", 3, '9', false},
      {"tv_bgm.tva", 0, 'X', true},  // music, Ogg music and movies are not checked
      {"tv_ogm.tva", 3, 'X', true},
      {"tv_anim.tva", 1, 'X', true},
  };
  auto layoutOf = [](const std::string& name) {
    if (name.rfind("tv_apnd", 0) == 0) return PatchArchiveLayout();
    if (name.rfind("tv_scr", 0) == 0) return ScriptArchiveLayout();
    if (name.rfind("tv_gra", 0) == 0) return PictureArchiveLayout();
    if (name == "tv_jpg.tva") return JpegArchiveLayout();
    return MusicArchiveLayout();
  };
  for (const Case& c : cases) {
    auto bytes = test::ArchiveBytes(layoutOf(c.file), {{"X", Bytes("x")}});
    bytes[c.byte] = static_cast<uint8_t>(c.value);
    ASSERT_TRUE(test::WriteBytes(folder.File(c.file), bytes));
  }
  ASSERT_FALSE(Open());
  const std::optional<FileTable>* tables[] = {&set.patches[0], &set.patches[1], &set.scripts[1], &set.scripts[2],
                                              &set.pictures[1], &set.pictures[2], &set.jpeg, &set.music,
                                              &set.oggMusic, &set.movies};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(tables[i]->has_value(), cases[i].kept) << cases[i].file;
}

TEST_F(ArchiveSetTest, NamesMatchAnyCaseAndTheFirstRecordWins) {
  WriteBase();
  WriteArchive(folder.File("tv_gra2.tva"), PictureArchiveLayout(),
               {{"Foo", Bytes("first")}, {"FOO", Bytes("second")}, {"bar", Bytes("third")}});
  ASSERT_FALSE(Open());
  const FileTable& table = *set.pictures[1];
  EXPECT_EQ(table.names.ToVector(), (std::vector<std::string>{"FOO", "FOO", "BAR"}));
  for (const char* request : {"foo", "FOO", "fOo"}) {
    int index = FindEntry(table, request);
    ASSERT_EQ(index, 0) << request;
    auto entry = ReadEntry(table, index);
    ASSERT_TRUE(entry);
    EXPECT_EQ(std::string(entry->bytes.begin(), entry->bytes.begin() + entry->length), "first");
    EXPECT_EQ(entry->bytes.size(), entry->length + kEntrySlack);
  }
  EXPECT_EQ(FindEntry(table, "BAR"), 2);
  EXPECT_EQ(FindEntry(table, "baz"), -1);
}

// A release's archives hold tens of thousands of entries, found through an index built on the
// first look-up: every name (any case, duplicates, a patch's types) must find the record a scan
// from the start finds, and names that are not there must find nothing.
TEST_F(ArchiveSetTest, LookUpsInALargeTableFindWhatAScanFinds) {
  std::vector<FixtureEntry> entries;
  for (int i = 0; i < 5000; ++i) {
    std::string name = "v" + std::to_string(i % 4000);  // the last thousand repeat earlier names
    if (i % 3 == 0) name = "V" + name.substr(1);
    if (i % 7 == 0) name += "\x83\x61";  // a double-byte character whose trail byte is 'a'
    entries.push_back({name, Bytes("x"), 0, static_cast<uint8_t>(i % 3)});
  }
  auto bytes = test::ArchiveBytes(PatchArchiveLayout(), entries);
  auto table = ParseFileTable(bytes.data(), bytes.size(), bytes.size(), ArchiveKind::Patch);
  ASSERT_TRUE(table);
  auto scan = [&](const std::string& name, int type) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (UpperName(entries[i].name) == UpperName(name) && (type < 0 || entries[i].entryType == type)) {
        return static_cast<int>(i);
      }
    }
    return -1;
  };
  for (size_t i = 0; i < entries.size(); i += 7) {
    std::string asked = entries[i].name;
    if (i % 2 == 0 && asked[0] == 'V') asked[0] = 'v';
    ASSERT_EQ(FindEntry(*table, asked), scan(asked, -1)) << asked;
    for (uint8_t type : {kEntryScript, kEntryPicture, kEntryVoice}) {
      ASSERT_EQ(FindEntry(*table, asked, type), scan(asked, type)) << asked << " type " << int{type};
    }
  }
  for (const char* absent : {"v4000", "v1\x83\x41", "", "v12x"}) EXPECT_EQ(FindEntry(*table, absent), -1) << absent;
  // A copy of the table shares its records and index and outlives the original.
  FileTable copy = *table;
  table.reset();
  EXPECT_EQ(FindEntry(copy, "V3999"), 3999);
  EXPECT_EQ(copy.names[3999], "V3999");
}

TEST_F(ArchiveSetTest, ShiftJisTrailBytesAreNotUpperCased) {
  // 0x83 0x61 is a katakana letter whose second byte is 'a'; upper-casing must leave it alone.
  std::string name = "\x83\x61x";
  WriteBase();
  WriteArchive(folder.File("tv_gra2.tva"), PictureArchiveLayout(), {{name, Bytes("k")}});
  ASSERT_FALSE(Open());
  EXPECT_EQ(set.pictures[1]->names[0], "\x83\x61X");
  EXPECT_EQ(FindEntry(*set.pictures[1], name), 0);
  EXPECT_EQ(FindEntry(*set.pictures[1], "\x83\x41X"), -1);
}

TEST_F(ArchiveSetTest, ReadsNumbersFromTheEndOfEachRecord) {
  WriteBase();
  ArchiveLayout layout = PatchArchiveLayout();
  layout.recordSize = 40;
  WriteArchive(folder.File("tv_apnd3.tva"), layout,
               {{"A", Bytes("aaaa"), 123, kEntryScript}, {"B", Bytes("bb"), -1, kEntryVoice}});
  ASSERT_FALSE(Open());
  const FileTable& patch = *set.patches[2];
  EXPECT_EQ(patch.readFlagBases.ToVector(), (std::vector<int32_t>{123, -1}));
  EXPECT_EQ(patch.entryTypes.ToVector(), (std::vector<uint8_t>{kEntryScript, kEntryVoice}));
  EXPECT_EQ(patch.lengths.ToVector(), (std::vector<uint32_t>{4, 2}));
  EXPECT_EQ(patch.offsets.ToVector(), (std::vector<uint32_t>{16 + 80, 16 + 80 + 4}));
}

TEST_F(ArchiveSetTest, TablesAndEntriesPastTheEndAreRefused) {
  WriteBase();
  // A table that runs past the end of its file: the archive is left out.
  auto cut = test::ArchiveBytes(PictureArchiveLayout(), {{"A", {}}, {"B", {}}});
  cut.resize(cut.size() - 1);
  ASSERT_TRUE(test::WriteBytes(folder.File("tv_gra2.tva"), cut));
  // An entry that runs past the end: that read fails, the others work.
  auto bytes = test::ArchiveBytes(PictureArchiveLayout(), {{"GOOD", Bytes("ok")}, {"BAD", Bytes("12345")}});
  bytes.resize(bytes.size() - 2);
  ASSERT_TRUE(test::WriteBytes(folder.File("tv_gra3.tva"), bytes));
  ASSERT_FALSE(Open());
  EXPECT_FALSE(set.pictures[1]);
  ASSERT_TRUE(set.pictures[2]);
  EXPECT_TRUE(ReadEntry(*set.pictures[2], FindEntry(*set.pictures[2], "GOOD")));
  EXPECT_FALSE(ReadEntry(*set.pictures[2], FindEntry(*set.pictures[2], "BAD")));
  EXPECT_FALSE(ReadEntry(*set.pictures[2], 7));
}

TEST_F(ArchiveSetTest, OggMusicWinsOverTheMusicArchive) {
  WriteBase();
  ASSERT_FALSE(Open());
  EXPECT_EQ(set.musicSource, MusicSource::None);
  WriteArchive(folder.File("tv_bgm.tva"), MusicArchiveLayout(), {{"M03", Bytes("wady")}, {"M100", Bytes("w")}});
  ASSERT_FALSE(Open());
  EXPECT_EQ(set.musicSource, MusicSource::EngineFormat);
  WriteArchive(folder.File("tv_ogm.tva"), OggMusicArchiveLayout(), {{"BGM03", Bytes("ogg")}});
  ASSERT_FALSE(Open());
  EXPECT_EQ(set.musicSource, MusicSource::Ogg);
}

TEST_F(ArchiveSetTest, MusicEntriesAreNamedWithTwoDigitsAtLeast) {
  EXPECT_EQ(MusicEntryName(3), "M03");
  EXPECT_EQ(MusicEntryName(12), "M12");
  EXPECT_EQ(MusicEntryName(100), "M100");
  WriteBase();
  WriteArchive(folder.File("tv_bgm.tva"), MusicArchiveLayout(), {{"M03", Bytes("wady")}, {"m100", Bytes("w")}});
  ASSERT_FALSE(Open());
  auto entry = FindMusicEntry(set, 3);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->path, folder.File("tv_bgm.tva"));
  EXPECT_EQ(entry->index, 0);
  EXPECT_EQ(entry->length, 4u);
  EXPECT_TRUE(FindMusicEntry(set, 100));
  EXPECT_FALSE(FindMusicEntry(set, 4));
}

TEST_F(ArchiveSetTest, RecordsTheSoundLocations) {
  WriteBase();
  ASSERT_FALSE(Open());
  EXPECT_EQ(set.voicePrefixes[0], folder.File("tv_cv/"));
  EXPECT_EQ(set.voicePrefixes[4], folder.File("tv_cv5/"));
  EXPECT_EQ(set.effectPrefixes[1], folder.File("tv_se2/"));
}

}  // namespace
}  // namespace tova
