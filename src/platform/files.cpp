/*
 * POSIX file helpers: whole or partial reads, atomic writes through a temporary file beside the
 * target, renames followed by a folder fsync, directory queries, and a FileReader that maps a file
 * or falls back to pread. The atomic write, rename and remove paths consult one process-wide hook
 * before each step, installed by SetFileStepHook. Each read and write loop here retries on EINTR
 * and treats a zero return as failure.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace tova::platform {

namespace {

bool ReadFully(int fd, uint8_t* out, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::read(fd, out + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    // A zero return means end of file, so a file that shrank after fstat gives false rather than a
    // short buffer.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Process-wide hook and its context; null lets every step run.
FileStepHook stepHook = nullptr;
void* stepHookContext = nullptr;

// True when the step may run.
bool StepAllowed(FileStep step, const std::string& path) {
  return stepHook == nullptr || stepHook(step, path, stepHookContext);
}

bool WriteFully(int fd, const uint8_t* data, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::write(fd, data + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  // Examples: "save.dat" gives ".", "/save.dat" gives "/", "a/b/c" gives "a/b".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A new file under a fresh temporary name beside path, created with the mode of its access so
// that the umask applies as for any other new file. -1 when none could be made.
int CreateTemporaryBeside(const std::string& path, FileAccess access, std::string& name) {
  // Threads of one process write beside each other (the build's encoders), so the counter is shared.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    // The name is path plus a suffix such as ".tmp1234-7-0" (pid, shared counter, attempt). With
    // O_EXCL a clash fails with EEXIST and moves on to the next attempt, while any other error
    // ends the search at once.
    std::snprintf(suffix, sizeof suffix, ".tmp%d-%u-%d", static_cast<int>(::getpid()), counter++, attempt);
    name = path + suffix;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    static_cast<mode_t>(CreationMode(access)));
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::optional<Bytes> ReadFileHead(const std::string& path, size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // Sized from fstat and capped at maxBytes; ReadWholeFile passes SIZE_MAX so the cap never
  // applies.
  size_t length = std::min(static_cast<size_t>(st.st_size), maxBytes);
  Bytes bytes(length);
  bool ok = ReadFully(fd, bytes.data(), length);
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
  return ReadFileHead(path, SIZE_MAX);
}

namespace {

void SyncFolderOf(const std::string& path) {
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size, FileAccess access) {
  std::string name;
  int fd = CreateTemporaryBeside(path, access, name);
  if (fd < 0) return false;
  // A failing write step stops half-way, as a full disk does.
  bool ok = StepAllowed(FileStep::kWrite, name) ? WriteFully(fd, data, size) : (WriteFully(fd, data, size / 2), false);
  ok = ok && StepAllowed(FileStep::kSync, name) && ::fsync(fd) == 0;
  // Close runs even after a failure so the descriptor is always released; the temporary is then
  // unlinked below and the target stays untouched.
  ok = (::close(fd) == 0) && ok;
  // The rename happens only after the data was written and synced, so path holds either its old
  // contents or the full new ones.
  if (ok) ok = StepAllowed(FileStep::kRename, path) && ::rename(name.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(name.c_str());
    return false;
  }
  // Make the rename itself durable.
  SyncFolderOf(path);
  return true;
}

bool WritePrivateFileAtomic(const std::string& path, const uint8_t* data, size_t size) {
  return WriteFileAtomic(path, data, size, FileAccess::Private);
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (!StepAllowed(FileStep::kRename, to) || ::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolderOf(to);
  return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (!StepAllowed(FileStep::kRename, to)) return false;
  // A hard link fails when the name is taken; the old name then goes. Where links are not
  // supported the check-then-rename is the best the folder allows.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
  } else if (errno == EEXIST || FileExists(to) || ::rename(from.c_str(), to.c_str()) != 0) {
    // Reached when the name is taken (EEXIST or FileExists) or the fallback rename fails. A link
    // failing for another reason, such as a file system without hard links, goes on to the
    // check-then-rename.
    return false;
  }
  SyncFolderOf(to);
  return true;
}

void SetFileStepHook(FileStepHook hook, void* context) {
  stepHook = hook;
  stepHookContext = context;
}


bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<int64_t> FileModifiedTime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Seconds and nanoseconds folded into one count: 2 s and 5 ns give 2000000005.
  return int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  // An existing entry under that name that is not a directory still counts as failure.
  return errno == EEXIST && IsDirectory(path);
}

bool RemoveFile(const std::string& path) {
  return StepAllowed(FileStep::kRemove, path) && ::unlink(path.c_str()) == 0;
}

bool ChangeDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  // Empty string when the path does not fit PATH_MAX or getcwd fails.
  if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
  return buffer;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  // Sorted by byte value, so the order does not depend on the order readdir returns.
  std::sort(names.begin(), names.end());
  return names;
}

std::unique_ptr<FileReader> FileReader::Open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<FileReader> reader(new FileReader());
  reader->fd_ = fd;
  reader->size_ = static_cast<uint64_t>(st.st_size);
  // An empty file is never mapped, and a failed mmap leaves map_ null so ReadAt falls back to
  // pread.
  if (reader->size_ > 0) {
    void* map = ::mmap(nullptr, reader->size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) reader->map_ = static_cast<const uint8_t*>(map);
  }
  return reader;
}

FileReader::~FileReader() {
  if (map_ != nullptr) ::munmap(const_cast<uint8_t*>(map_), size_);
  if (fd_ >= 0) ::close(fd_);
}

const uint8_t* FileReader::View(uint64_t offset, size_t length) const {
  // Also nullptr whenever the file is not mapped. Testing length against size_ - offset avoids
  // overflowing offset + length.
  if (map_ == nullptr || offset > size_ || length > size_ - offset) return nullptr;
  return map_ + offset;
}

bool FileReader::ReadAt(uint64_t offset, void* out, size_t length) const {
  if (offset > size_ || length > size_ - offset) return false;
  // A zero-length read at offset == size_ passes the bounds test and succeeds without touching
  // out.
  if (length == 0) return true;
  if (map_ != nullptr) {
    std::copy_n(map_ + offset, length, static_cast<uint8_t*>(out));
    return true;
  }
  uint8_t* dest = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd_, dest + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace tova::platform
