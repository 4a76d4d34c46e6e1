/*
 * Checks InstanceLock::Acquire, which takes a named lock file inside a given folder. It returns
 * null while that name is already held, whether by this process or by another one, and accepts a
 * new holder once the first handle is destroyed. A child process made with fork tests the
 * cross-process case. Names with path parts still give a file directly inside the folder, and a
 * missing folder gives null.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/frame_check.h"

namespace tova::platform {
namespace {

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  test::TempFolder folder;
  auto first = InstanceLock::Acquire("TOVA_EXEC", folder.path());
  ASSERT_NE(first, nullptr);
  // The lock file sits inside the given folder.
  EXPECT_EQ(first->path().rfind(folder.path() + "/", 0), 0u);
  EXPECT_EQ(InstanceLock::Acquire("TOVA_EXEC", folder.path()), nullptr);
  EXPECT_NE(InstanceLock::Acquire("OTHER", folder.path()), nullptr);  // another name is another lock

  // Another process is refused too, at once.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code, and _exit skips the exit handlers it shares with the
  // test process.
  if (child == 0) _exit(InstanceLock::Acquire("TOVA_EXEC", folder.path()) == nullptr ? 0 : 1);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Destroying the handle releases the lock.
  first.reset();
  EXPECT_NE(InstanceLock::Acquire("TOVA_EXEC", folder.path()), nullptr);
}

TEST(InstanceLock, NamesCannotLeaveTheFolderAndAMissingFolderFails) {
  test::TempFolder folder;
  auto lock = InstanceLock::Acquire("../../x/y", folder.path());
  ASSERT_NE(lock, nullptr);
  // No slash follows the folder prefix, so "../../x/y" still gives a file directly in the folder.
  EXPECT_EQ(lock->path().find('/', folder.path().size() + 1), std::string::npos);
  EXPECT_EQ(InstanceLock::Acquire("TOVA_EXEC", folder.path() + "/missing"), nullptr);
}

}  // namespace
}  // namespace tova::platform
