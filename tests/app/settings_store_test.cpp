// The per-user value store: INI files under a root folder.
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/files.h"
#include "support/frame_check.h"

namespace tova::platform {
namespace {

using test::TempFolder;

// Every byte value from 0 to 255 in order, NUL and line breaks included, so the store must escape
// anything an INI line cannot hold.
std::string AllBytes() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// All texts are written before any is read, so each write must leave the earlier values of the
// same section intact.
TEST(SettingsStoreTest, IntsAndStringsWithAwkwardBytesSurvive) {
  TempFolder root;
  SettingsStore store(root.path());
  const std::string texts[] = {
      "",
      "plain",
      "  blanks at both ends  ",
      "a=b=c",
      "[not a section]",
      "back\\slash\\",
      "line\nbreak\r\nand tab\t",
      std::string("nul\0inside", 10),
      "\x83\x5C\x95\x5C\x8E\xA6",  // ソ表示: trail bytes equal to a backslash
      "\x83\x5D\x83\x5B",          // trail bytes equal to "]" and "["
      "#hash ;semi",
      "\\x41 \\n",                 // looks like escapes but is literal text
      AllBytes(),
  };
  // Each text gets its own value name, S0, S1 and so on, in the order of the array.
  int n = 0;
  for (const std::string& text : texts) {
    std::string name = "S" + std::to_string(n++);
    ASSERT_TRUE(store.WriteString("Software\\Game", "Section", name, text));
  }
  // Reading back in the same order rebuilds the same names; n is already incremented when
  // streamed, so a failure reports the index plus one.
  n = 0;
  for (const std::string& text : texts) {
    EXPECT_EQ(store.ReadString("Software\\Game", "Section", "S" + std::to_string(n++)), text) << n;
  }

  // The same name is rewritten for each value, so each read also checks replacement; INT_MIN and
  // INT_MAX cover the ends of the int range.
  const int ints[] = {0, 1, -1, 1280, INT_MIN, INT_MAX};
  for (int value : ints) {
    ASSERT_TRUE(store.WriteInt("Software\\Game", "Section", "I", value));
    EXPECT_EQ(store.ReadInt("Software\\Game", "Section", "I"), value);
  }
  // Awkward section and value names work as well.
  const std::string awkwardName = "=[x]\n;\x83\x5C";
  // A section name ending in "]" must not end its own header early.
  ASSERT_TRUE(store.WriteString("Software\\Game", "\x95\xA8\x8C\xEA]", awkwardName, "v"));
  EXPECT_EQ(store.ReadString("Software\\Game", "\x95\xA8\x8C\xEA]", awkwardName), "v");
  // Absent values.
  EXPECT_FALSE(store.ReadInt("Software\\Game", "Section", "nothing").has_value());
  EXPECT_FALSE(store.ReadString("Software\\Other", "Section", "S0").has_value());
  EXPECT_EQ(store.ReadInt("Software\\Game", "Section", "nothing", 42), 42);
  // Names compare without regard to ASCII case, as registry names do.
  EXPECT_EQ(store.ReadString("Software\\Game", "SECTION", "s1"), "plain");
}

// Writes across two sections and two keys, then rewrites one value and appends another.
TEST(SettingsStoreTest, WriteReplacesAtomicallyAndKeepsOtherValues) {
  TempFolder root;
  SettingsStore store(root.path());
  ASSERT_TRUE(store.WriteString("Software\\Game", "A", "one", "1"));
  ASSERT_TRUE(store.WriteString("Software\\Game", "A", "two", "2"));
  ASSERT_TRUE(store.WriteString("Software\\Game", "B", "one", "b1"));
  ASSERT_TRUE(store.WriteString("Software\\Other", "A", "one", "other"));
  // Changing "one" keeps its place; the file below shows "three" appended after "two" at the end
  // of section A.
  ASSERT_TRUE(store.WriteString("Software\\Game", "A", "one", "changed"));
  ASSERT_TRUE(store.WriteString("Software\\Game", "A", "three", "3"));

  EXPECT_EQ(store.ReadString("Software\\Game", "A", "one"), "changed");
  EXPECT_EQ(store.ReadString("Software\\Game", "A", "two"), "2");
  EXPECT_EQ(store.ReadString("Software\\Game", "A", "three"), "3");
  EXPECT_EQ(store.ReadString("Software\\Game", "B", "one"), "b1");
  EXPECT_EQ(store.ReadString("Software\\Other", "A", "one"), "other");
  // Only the two key files remain: no temporary files are left behind.
  EXPECT_EQ(ListDirectory(root.path()), (std::vector<std::string>{"Software_Game.ini", "Software_Other.ini"}));
  // The file is plain INI text, each value once.
  std::optional<Bytes> bytes = ReadWholeFile(root.File("Software_Game.ini"));
  ASSERT_TRUE(bytes);
  // Sections keep the order of their first write, separated by a blank line.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "[A]\none=changed\ntwo=2\nthree=3\n\n[B]\none=b1\n");
}

// The root and its missing parents are created; the parent folder ends up holding only "deep".
TEST(SettingsStoreTest, RootIsCreatedAndKeysNeverLeaveIt) {
  TempFolder parent;
  std::string rootPath = parent.File("deep/er/tova");
  SettingsStore store(rootPath);
  // Keys that climb out, are absolute, hold separators or control bytes, look percent-encoded, end
  // in a lone lead byte, or run to 400 bytes.
  const std::string keys[] = {"../../escape",  "/absolute/path", "a/b",  "..", ".", ".hidden",
                              "\x01\n\r\x7F", "a_b",            "a\\b", "a%5Cb", "a%5Fb",
                              "Software\\\x95\xA8\x8C\xEA",  // Software\物語
                              "\x81", std::string(400, 'k'), std::string(400, 'k') + "2"};
  std::set<std::string> names;
  for (const std::string& key : keys) {
    ASSERT_TRUE(store.WriteInt(key, "S", "v", 1)) << key;
    // Each file name must be one path part, not hidden, and at most 255 bytes long.
    std::string name = SettingsFileName(key);
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_NE(name.front(), '.') << name;
    EXPECT_LE(name.size(), 255u) << name;
    names.insert(name);
    EXPECT_EQ(store.ReadInt(key, "S", "v"), 1) << key;
  }
  // Distinct keys must get distinct files: "a_b", "a\\b", "a%5Cb" and "a%5Fb" differ, as do the
  // two 400-byte keys that differ only in their last byte.
  EXPECT_EQ(names.size(), std::size(keys)) << "two keys share a file";
  EXPECT_EQ(ListDirectory(rootPath).size(), std::size(keys));
  EXPECT_EQ(ListDirectory(parent.path()), std::vector<std::string>{"deep"});
  EXPECT_EQ(SettingsFileName("Software\\Kestrelworks"), "Software_Kestrelworks.ini");
  EXPECT_EQ(SettingsFileName("Software\\\x95\xA8\x8C\xEA"), "Software_物語.ini");
  // An empty key maps to no file name, and writing under it fails.
  EXPECT_EQ(SettingsFileName(""), "");
  EXPECT_FALSE(store.WriteInt("", "S", "v", 1));
}

TEST(SettingsStoreTest, MalformedFilesReadWhatTheyCan) {
  TempFolder root;
  SettingsStore store(root.path());
  // Holds stray lines, a header without "]", CRLF ends, bad numbers, a comment, a second section
  // and a final line cut off without a line break.
  const std::string text =
      "junk without equals\n"
      "=no name\n"
      "orphan=before any section\n"
      "[broken header\n"
      "lost=1\n"
      "[TOVA]\r\n"
      "  GAME_SET_DIR =  /games/one  \r\n"
      "NUMBER=12abc\n"
      "BIG=99999999999\n"
      "SPACED = -42 \n"
      "; comment=1\n"
      "[Other]\n"
      "late=0\n"
      "[tova]\n"
      "LATE=2\n"
      "TAIL=abc\\x4";  // cut off in the middle of an escape, no final line break
  ASSERT_TRUE(test::WriteText(root.File("Software_Kestrelworks.ini"), text));
  const std::string key = "Software\\Kestrelworks";
  // Blanks around the name and value are trimmed, and a CRLF line ending is accepted.
  EXPECT_EQ(store.ReadString(key, "TOVA", "GAME_SET_DIR"), "/games/one");
  // A header without its "]" opens no section, so the line after it is not found under that name.
  EXPECT_FALSE(store.ReadString(key, "broken header", "lost").has_value());
  // "12abc" and a number past the int range both read as no value rather than a partial number;
  // blanks around -42 are accepted.
  EXPECT_FALSE(store.ReadInt(key, "TOVA", "NUMBER").has_value());
  EXPECT_FALSE(store.ReadInt(key, "TOVA", "BIG").has_value());
  EXPECT_EQ(store.ReadInt(key, "TOVA", "SPACED"), -42);
  EXPECT_FALSE(store.ReadString(key, "TOVA", "; comment").has_value());
  // "[tova]" matches "TOVA" without regard to case, so LATE is found there even after the Other
  // section.
  EXPECT_EQ(store.ReadInt(key, "TOVA", "LATE"), 2);
  // An escape cut off at the end of the file is kept as literal text.
  EXPECT_EQ(store.ReadString(key, "TOVA", "TAIL"), "abc\\x4");

  // Writing keeps every line it does not change, the malformed ones included.
  ASSERT_TRUE(store.WriteInt(key, "TOVA", "LATE", 3));
  ASSERT_TRUE(store.WriteInt(key, "TOVA", "NEW", 4));
  std::optional<Bytes> bytes = ReadWholeFile(root.File("Software_Kestrelworks.ini"));
  ASSERT_TRUE(bytes);
  std::string rewritten(bytes->begin(), bytes->end());
  // Rewriting keeps the malformed lines and the broken section exactly as they were.
  EXPECT_NE(rewritten.find("junk without equals\n"), std::string::npos);
  EXPECT_NE(rewritten.find("[broken header\nlost=1\n"), std::string::npos);
  EXPECT_EQ(store.ReadInt(key, "TOVA", "LATE"), 3);
  EXPECT_EQ(store.ReadInt(key, "TOVA", "NEW"), 4);
  EXPECT_EQ(store.ReadInt(key, "Other", "late"), 0);
  EXPECT_EQ(store.ReadString(key, "TOVA", "GAME_SET_DIR"), "/games/one");

  // A binary file or a folder in place of the file reads as empty and never crashes.
  ASSERT_TRUE(test::WriteBytes(root.File("Software_Binary.ini"), {0, 0xFF, '[', '\n', '=', 0x5C, 0x5C, '\n', 0}));
  EXPECT_FALSE(store.ReadInt("Software\\Binary", "x", "y").has_value());
  ASSERT_TRUE(MakeDirectory(root.File("Software_Dir.ini")));
  EXPECT_FALSE(store.ReadInt("Software\\Dir", "x", "y").has_value());
  EXPECT_FALSE(store.WriteInt("Software\\Dir", "x", "y", 1));
}

TEST(SettingsStoreTest, DefaultRootFollowsXdgConfigHome) {
  // Saves both variables to restore them; the values are copied into strings before setenv can
  // change what getenv returned.
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  std::string xdg = savedXdg ? savedXdg : "";
  std::string home = savedHome ? savedHome : "";

  setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SettingsStore::DefaultRoot(), "/xdg/config/tova");
  // A relative XDG_CONFIG_HOME is ignored, and the root falls back to HOME plus ".config/tova",
  // the same as when it is unset.
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(SettingsStore::DefaultRoot(), "/home/player/.config/tova");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsStore::DefaultRoot(), "/home/player/.config/tova");

  // XDG_CONFIG_HOME is already unset, so it is only set back when it existed at the start.
  if (savedXdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace
}  // namespace tova::platform
