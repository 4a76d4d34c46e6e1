/*
 * Checks the private temporary folder in two ways. FilePath must turn any name into a single,
 * non-hidden leaf directly inside the folder, including traversal, absolute, control-character,
 * overlong and multi-byte names. The folder must also be created with owner-only permissions. It
 * must be removed with everything in it when its owner object goes away, without following
 * symbolic links out of it.
 */
#include "platform/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/frame_check.h"

namespace tova::platform {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, UnsafeNamesStayDirectlyInsideTheFolder) {
  auto folder = PrivateTempFolder::Create();
  ASSERT_NE(folder, nullptr);
  const std::string names[] = {
      "movie.mpg", "..", ".", "", "../../etc/passwd", "/etc/passwd", "a/b/c", "..\\..\\win.ini",
      ".hidden", "...", std::string("nul\0byte", 8), "tab\tand\nnewline\x7F", std::string(300, 'x'),
      "\x83\x5C\x83\x8A\x2E\x6F\x67\x67",  // Shift-JIS with a 0x5C second byte
  };
  for (const std::string& name : names) {
    std::string path = folder->FilePath(name);
    fs::path p(path);
    // Comparing the parent path with the folder's path proves that no name escapes or adds a
    // subfolder. A separator or a '..' left in the name would change the parent.
    EXPECT_EQ(p.parent_path().string(), folder->path()) << path;
    std::string leaf = p.filename().string();
    EXPECT_FALSE(leaf.empty()) << path;
    EXPECT_NE(leaf[0], '.') << path;
    EXPECT_LE(leaf.size(), 200u) << path;
    for (char c : leaf) {
      // Control bytes, DEL and both separators must all have been replaced. The cast keeps bytes
      // above 0x7F, like the multi-byte name's, from reading as negative and so counting as
      // control bytes.
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\') << path;
    }
  }
  EXPECT_EQ(SafeFileName("movie.mpg"), "movie.mpg");  // ordinary names are kept
  // A dot-only name is rewritten, here to two underscores, so it can name neither the folder nor
  // its parent.
  EXPECT_EQ(SafeFileName(".."), "__");
  // Inside a longer name only the separators are replaced. The dots between them stay, since
  // without a separator they are no longer a path step.
  EXPECT_EQ(SafeFileName("a/../b"), "a_.._b");
}

TEST(TempFolder, FolderIsPrivateAndRemovedWithItsContents) {
  test::TempFolder outside;
  std::string keep = outside.File("keep.txt");
  ASSERT_TRUE(test::WriteText(keep, "kept"));
  std::string path;
  {
    // Creating the folder inside another temporary folder lets the test check afterwards that
    // nothing outside it was removed.
    auto folder = PrivateTempFolder::Create(outside.path());
    ASSERT_NE(folder, nullptr);
    path = folder->path();
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Only the permission bits are compared. 0700 gives read, write and search to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_TRUE(test::WriteText(folder->FilePath("a.ogg"), "data"));
    fs::create_directory(path + "/sub");
    ASSERT_TRUE(test::WriteText(path + "/sub/b.mpg", "data"));
    fs::create_symlink(keep, path + "/link");  // removing must not follow it
    fs::create_directory_symlink(outside.path(), path + "/dirlink");
  }
  // Leaving the block destroys the folder object. That must remove the subfolder, the file and
  // both links, while the file the link pointed to survives.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::exists(keep));
}

}  // namespace
}  // namespace tova::platform
