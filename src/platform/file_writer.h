// Writing a file piece by piece, for copies too large to build in memory first (extracted
// movies and sounds). Files the player keeps are written with WriteFileAtomic instead.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/files.h"

namespace tova::platform {

class FileWriter {
 public:
  // Creates the file, replacing an existing file of that name (a symbolic link there is
  // replaced, never followed). Readable by the user only unless Shared. nullptr on failure.
  static std::unique_ptr<FileWriter> Create(const std::string& path, FileAccess access = FileAccess::Private);
  // Closes the file; when neither Close nor Abandon was called, the file is removed.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  bool Write(const void* data, size_t size);
  // Closes the file; false (and the file removed) when it could not be written completely.
  bool Close();
  // Closes and removes the file.
  void Abandon();

 private:
  FileWriter() = default;
  int fd_ = -1;
  std::string path_;
};

}  // namespace tova::platform
