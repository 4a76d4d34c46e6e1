/*
 * Takes a named single-instance lock by opening "<name>.lock" in a folder owned by this user that
 * no one else can write to, then placing a non-blocking exclusive flock on it. LockFolder and
 * LockFolders choose and check the candidate folders: the runtime folder, the per-user temporary
 * folder and the cache folder. Try walks those folders through TryIn until one gives Taken or
 * Busy, and collects the errors of the folders that failed. A taken lock owns the descriptor until
 * the InstanceLock is destroyed. GameLockName turns a game folder's device and inode into a lock
 * name.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/user_folders.h"

namespace tova::platform {

namespace {

// Only letters, digits, '-' and '_' reach the file name.
std::string SafeLockName(const std::string& name) {
  // Each byte is checked on its own, so "my game/1" becomes "my_game_1" and a two-byte UTF-8
  // letter becomes "__".
  std::string out;
  for (char c : name) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  // An empty name becomes "_", so the path never ends in a bare "/.lock".
  return out.empty() ? "_" : out;
}

// A folder of ours that nobody else may write into; made when missing.
bool PrivateFolder(const std::string& path) {
  // EEXIST is accepted, so a folder that already exists goes through the same checks as one made
  // now; a plain file of that name fails S_ISDIR below.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat does not follow links, so a symlink put in place of the folder fails S_ISDIR and is
  // refused.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // Mode 0700 or 0755 passes, while 0775 or 0777 fails because group or others could add or swap
  // files in it.
  return st.st_uid == ::getuid() && (st.st_mode & 022) == 0;
}

}  // namespace

std::string InstanceLock::LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset, empty or relative XDG_RUNTIME_DIR is skipped.
  if (runtime != nullptr && runtime[0] == '/') {
    const std::string folder = std::string(runtime) + "/tova";
    if (PrivateFolder(folder)) return folder;
  }
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
  // For example, uid 1000 with TMPDIR unset gives /tmp/tova-1000.
  const std::string folder = base + "/tova-" + std::to_string(::getuid());
  return PrivateFolder(folder) ? folder : std::string();
}

std::string InstanceLock::GameLockName(const std::string& gameFolder) {
  struct stat st {};
  // stat follows links, so a link to the game folder and the folder itself get the same name.
  if (::stat(gameFolder.c_str(), &st) != 0) return {};
  char name[64];
  // Device 0x803 and inode 0x1a2b give "game-803-1a2b"; two 16-digit values plus "game-" and '-'
  // take at most 38 bytes, which fits in 64.
  std::snprintf(name, sizeof name, "game-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  return name;
}

std::vector<std::string> InstanceLock::LockFolders() {
  std::vector<std::string> folders;
  if (std::string first = LockFolder(); !first.empty()) folders.push_back(first);
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
  const std::string temp = base + "/tova-" + std::to_string(::getuid());
  // When LockFolder already fell back to this temporary folder, it is not listed a second time.
  if (PrivateFolder(temp) && (folders.empty() || folders.front() != temp)) folders.push_back(temp);
  const std::string cache = CacheHome();
  if (!cache.empty()) {
    ::mkdir(cache.c_str(), 0700);
    if (PrivateFolder(cache + "/tova")) folders.push_back(cache + "/tova");
  }
  return folders;
}

LockAttempt InstanceLock::Try(const std::string& name, const std::string& folder) {
  // A folder the caller names gets no fallback and no PrivateFolder check.
  if (!folder.empty()) return TryIn(name, folder);
  // The first private folder where the lock file can be made holds it; what failed before is
  // told beside the lock taken.
  LockAttempt attempt;
  std::string failed;
  if (LockFolder().empty()) {
    failed = "neither the runtime folder nor the private temporary folder /tmp/tova-" + std::to_string(::getuid()) +
             " (or under TMPDIR) can be used";
  }
  for (const std::string& dir : LockFolders()) {
    attempt = TryIn(name, dir);
    // Busy ends the walk as well: if the search moved on to a later folder, a second process could
    // take the same name there and two instances would run.
    if (attempt.outcome != LockAttempt::Unavailable) {
      attempt.problem = failed;
      return attempt;
    }
    failed += (failed.empty() ? "" : "; ") + attempt.problem;
  }
  attempt.problem = failed.empty() ? "no private folder for the lock file (runtime, temporary and cache folders not usable)"
                                   : failed;
  return attempt;
}

LockAttempt InstanceLock::TryIn(const std::string& name, const std::string& dir) {
  LockAttempt attempt;
  std::string path = dir + "/" + SafeLockName(name) + ".lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    attempt.problem = path + ": " + std::strerror(errno);
    return attempt;
  }
  // Two separate open() calls get separate flock locks, so a second lock of the same name in this
  // process is refused here too. LOCK_NB makes that refusal immediate.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    // Busy carries no problem text; only real failures are reported.
    if (error == EWOULDBLOCK) {
      attempt.outcome = LockAttempt::Busy;
    } else {
      attempt.problem = path + ": " + std::strerror(error);
    }
    return attempt;
  }
  attempt.outcome = LockAttempt::Taken;
  // The constructor is private, so std::make_unique cannot reach it.
  attempt.lock = std::unique_ptr<InstanceLock>(new InstanceLock(fd, std::move(path)));
  return attempt;
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, const std::string& folder) {
  // The outcome and the problem text are dropped.
  return Try(name, folder).lock;
}

InstanceLock::~InstanceLock() {
  // The file stays: removing it could let a third process lock a fresh file while a second
  // still holds the old one.
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace tova::platform
