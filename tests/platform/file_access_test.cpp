// Who may read what the engine and the tools write: the player's files stay private, files made
// for others are readable by them, and the umask has the last word on both.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/file_writer.h"
#include "platform/files.h"
#include "platform/settings_store.h"
#include "support/frame_check.h"

namespace tova::platform {
namespace {

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : ~0u;
}

TEST(FileAccess, PrivateAndSharedUnderTheUmask) {
  test::TempFolder folder;
  const mode_t previous = umask(022);
  struct Case {
    mode_t mask;
    FileAccess access;
    unsigned mode;
  };
  const Case cases[] = {
      {022, FileAccess::Private, 0600}, {022, FileAccess::Shared, 0644},
      {027, FileAccess::Shared, 0640},  {077, FileAccess::Shared, 0600},
  };
  int n = 0;
  for (const Case& c : cases) {
    umask(c.mask);
    const std::string atomic = folder.File("atomic" + std::to_string(n));
    const std::string piecewise = folder.File("piecewise" + std::to_string(n++));
    ASSERT_TRUE(WriteFileAtomic(atomic, Bytes{1, 2, 3}, c.access));
    EXPECT_EQ(ModeOf(atomic), c.mode) << std::oct << c.mask;
    auto writer = FileWriter::Create(piecewise, c.access);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->Write("abc", 3));
    ASSERT_TRUE(writer->Close());
    EXPECT_EQ(ModeOf(piecewise), c.mode) << std::oct << c.mask;
  }
  // Replacing a shared file with a private write makes it private.
  umask(022);
  ASSERT_TRUE(WriteFileAtomic(folder.File("atomic1"), Bytes{4}));
  EXPECT_EQ(ModeOf(folder.File("atomic1")), 0600u);

  // The player's settings are private.
  SettingsStore store(folder.File("config"));
  ASSERT_TRUE(store.WriteInt("Software\\Game", "Game", "CFG_SCR", 1));
  EXPECT_EQ(ModeOf(store.FileOf("Software\\Game")), 0600u);
  umask(previous);
}

}  // namespace
}  // namespace tova::platform
