/*
 * Checks two helpers. One reads the pictures folder from user-dirs text, putting the given home in
 * place of $HOME. The other turns a key into a folder name that stays a single path step, escaping
 * separators and a leading dot.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

namespace tova::platform {
namespace {

TEST(UserFolders, PicturesLineOfUserDirs) {
  struct Case {
    const char* text;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/a/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\r\n", "/srv/pics"},
      {"XDG_PICTURES_DIR=$HOME\n", "/home/a"},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},  // not the home variable
      {"XDG_PICTURES_DIR=\"relative/x\"\nXDG_PICTURES_DIR=\"/second\"", "/second"},
      {"XDG_PICTURES_DIR=\"/a\"b\"\n", std::nullopt},
      {"", std::nullopt},
      {"XDG_PICTURES_DIR=", std::nullopt},
  };
  // In these cases a relative value is passed over for a later absolute line. A stray quote or an
  // empty value gives no folder.
  for (const Case& c : cases) EXPECT_EQ(PicturesFolderFromUserDirs(c.text, "/home/a"), c.folder) << c.text;
}

TEST(UserFolders, KeyFolderNamesStayInsideTheirFolder) {
  EXPECT_EQ(FolderNameForKey("Demo_Game-2"), "Demo_Game-2");
  EXPECT_EQ(FolderNameForKey("a/../b"), "a%2F..%2Fb");
  EXPECT_EQ(FolderNameForKey(".."), "%2E.");
  EXPECT_EQ(FolderNameForKey(""), "_");
  EXPECT_EQ(FolderNameForKey("\x83\x65"), "%83e");
}

}  // namespace
}  // namespace tova::platform
