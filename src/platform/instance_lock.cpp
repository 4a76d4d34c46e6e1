#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace tova::platform {

namespace {

// Only letters, digits, '-' and '_' reach the file name.
std::string SafeLockName(const std::string& name) {
  std::string out;
  for (char c : name) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  return out.empty() ? "_" : out;
}

}  // namespace

std::string InstanceLock::LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  const char* tmp = std::getenv("TMPDIR");
  return (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, const std::string& folder) {
  std::string dir = folder.empty() ? LockFolder() : folder;
  // In a folder shared between users the user id keeps one user from blocking another.
  std::string path = dir + "/tova-" + std::to_string(getuid()) + "-" + SafeLockName(name) + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd, std::move(path)));
}

InstanceLock::~InstanceLock() {
  // The file stays: removing it could let a third process lock a fresh file while a second
  // still holds the old one.
  flock(fd_, LOCK_UN);
  close(fd_);
}

}  // namespace tova::platform
