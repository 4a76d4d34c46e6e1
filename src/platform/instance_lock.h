// The single-instance lock: an exclusive flock on a lock file, held for the life of the record.
// A second holder (another process, or another lock of the same name in this one) is refused at
// once instead of waiting. The lock goes away with the process, so a crash never leaves it stuck.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace tova::platform {

class InstanceLock;

// The outcome of taking a lock.
struct LockAttempt {
  enum Outcome { Taken, Busy, Unavailable };
  Outcome outcome = Unavailable;
  std::unique_ptr<InstanceLock> lock;  // set when Taken
  // Unavailable: what went wrong (English); Taken or Busy: the folders that failed before the
  // one that holds the lock, empty when the first one served.
  std::string problem;
};

class InstanceLock {
 public:
  // Takes the lock "name" in folder (default: the first of LockFolders() where the lock file can
  // be made). Busy when another holder has it,
  // Unavailable when the lock file cannot be made or opened.
  static LockAttempt Try(const std::string& name, const std::string& folder = "");
  // The same, null unless taken.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& name, const std::string& folder = "");
  // $XDG_RUNTIME_DIR/tova when $XDG_RUNTIME_DIR is an absolute path to a folder, else the
  // per-user private folder <$TMPDIR or /tmp>/tova-<uid>. Empty when neither can be made safe
  // (the private folder is not ours, or others may write into it).
  static std::string LockFolder();
  // Where the lock may live, in order: LockFolder(), the private temporary folder, and
  // <cache folder>/tova (for a runtime and a temporary folder that are both unusable).
  static std::vector<std::string> LockFolders();
  // The lock name of one game: made from the identity (device and inode) of its folder, so two
  // paths to one folder share the lock and two games never do. Empty when the folder cannot be
  // looked at.
  static std::string GameLockName(const std::string& gameFolder);

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  const std::string& path() const { return path_; }

 private:
  static LockAttempt TryIn(const std::string& name, const std::string& dir);
  InstanceLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

}  // namespace tova::platform
