// File access for the engine: whole-file reads, random-access readers, atomic writes.
// Engine code never opens files itself; everything goes through these calls.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tova::platform {

using Bytes = std::vector<uint8_t>;

// Reads a whole file. Empty optional when it cannot be opened or read.
std::optional<Bytes> ReadWholeFile(const std::string& path);

// Reads at most maxBytes from the start of a file.
std::optional<Bytes> ReadFileHead(const std::string& path, size_t maxBytes);

// Who may read a file written here. The player's own files (saves, settings, caches) are
// Private: 0600. Files made for others (archives, compiled scripts, configuration, pictures)
// are Shared: 0644. The umask applies to both.
enum class FileAccess { Private, Shared };

// Writes bytes to a temporary name in the same folder, flushes it and renames it over path,
// so a crash never leaves a torn file. False on any failure (the old file is then untouched).
bool WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size,
                     FileAccess access = FileAccess::Private);
inline bool WriteFileAtomic(const std::string& path, const Bytes& bytes, FileAccess access = FileAccess::Private) {
  return WriteFileAtomic(path, bytes.data(), bytes.size(), access);
}
// The same for the player's own files (saves): readable by the user only.
bool WritePrivateFileAtomic(const std::string& path, const uint8_t* data, size_t size);
inline bool WritePrivateFileAtomic(const std::string& path, const Bytes& bytes) {
  return WritePrivateFileAtomic(path, bytes.data(), bytes.size());
}

// Renames a file over another name in one step (the old file there is replaced whole), then
// flushes the folder so the rename survives a power cut.
bool RenameFile(const std::string& from, const std::string& to);
// Renames only when nothing has the new name; false (nothing changed) otherwise.
bool RenameNoReplace(const std::string& from, const std::string& to);

// The steps of the atomic writes and renames above. A test installs a hook to make one fail (a
// write then stops half-way, as on a full disk) or to end the process there (a crash).
enum class FileStep { kWrite, kSync, kRename, kRemove };
using FileStepHook = bool (*)(FileStep step, const std::string& path, void* context);
// Null restores plain behaviour. The hook returns false to make the step fail.
void SetFileStepHook(FileStepHook hook, void* context);

// The creation mode of a file of that access, before the umask.
inline unsigned CreationMode(FileAccess access) { return access == FileAccess::Shared ? 0644u : 0600u; }

bool FileExists(const std::string& path);
// When a regular file was last written, in nanoseconds since the epoch; nullopt when it is missing.
std::optional<int64_t> FileModifiedTime(const std::string& path);
bool IsDirectory(const std::string& path);
bool MakeDirectory(const std::string& path);  // true when it exists afterwards
bool RemoveFile(const std::string& path);
bool ChangeDirectory(const std::string& path);
std::string CurrentDirectory();
// Names (not paths) of the entries of a folder, sorted; empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);

// A read-only, random-access view of one file (memory-mapped when possible).
class FileReader {
 public:
  static std::unique_ptr<FileReader> Open(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  uint64_t Size() const { return size_; }
  // Copies length bytes at offset into out; false (and nothing copied) when the range is not
  // wholly inside the file.
  bool ReadAt(uint64_t offset, void* out, size_t length) const;
  // Direct view of the mapped bytes, or nullptr when the range is outside the file.
  const uint8_t* View(uint64_t offset, size_t length) const;

 private:
  FileReader() = default;
  int fd_ = -1;
  const uint8_t* map_ = nullptr;
  uint64_t size_ = 0;
};

}  // namespace tova::platform
