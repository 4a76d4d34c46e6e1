/*
 * Streams bytes into a newly created file that survives only a successful Close. Create opens it
 * exclusively and Write appends. Abandon or the destructor closes and deletes it.
 */
#include "platform/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace tova::platform {

std::unique_ptr<FileWriter> FileWriter::Create(const std::string& path, FileAccess access) {
  // Remove whatever is there first, so that O_EXCL can refuse a link planted in between.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return nullptr;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(CreationMode(access)));
  if (fd < 0) return nullptr;
  std::unique_ptr<FileWriter> writer(new FileWriter());
  writer->fd_ = fd;
  writer->path_ = path;
  return writer;
}

FileWriter::~FileWriter() { Abandon(); }

bool FileWriter::Write(const void* data, size_t size) {
  if (fd_ < 0) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // Partial writes loop and EINTR retries; a zero-byte write counts as failure so the loop
    // cannot spin.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool FileWriter::Close() {
  if (fd_ < 0) return false;
  bool ok = ::close(fd_) == 0;
  // Cleared before the result is used, so the destructor's Abandon neither closes nor unlinks a
  // second time.
  fd_ = -1;
  if (!ok) ::unlink(path_.c_str());
  return ok;
}

void FileWriter::Abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(path_.c_str());
}

}  // namespace tova::platform
