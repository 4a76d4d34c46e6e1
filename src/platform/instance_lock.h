// The single-instance lock: an exclusive flock on a lock file, held for the life of the record.
// A second holder (another process, or another lock of the same name in this one) is refused at
// once instead of waiting. The lock goes away with the process, so a crash never leaves it stuck.
#pragma once
#include <memory>
#include <string>

namespace tova::platform {

class InstanceLock {
 public:
  // Takes the lock "name" in folder (default: LockFolder()). Null when another holder has it or
  // the lock file cannot be opened.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& name, const std::string& folder = "");
  // $XDG_RUNTIME_DIR when it is an absolute path, else the temporary folder ($TMPDIR or /tmp).
  static std::string LockFolder();

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  const std::string& path() const { return path_; }

 private:
  InstanceLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

}  // namespace tova::platform
