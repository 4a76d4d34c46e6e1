// The engine's private temporary folder: made with mkdtemp (mode 0700) when the record is
// created, removed with everything in it when the record is destroyed. Media extracted from the
// archives go here under names made safe by FilePath.
#pragma once
#include <memory>
#include <string>

namespace tova::platform {

class PrivateTempFolder {
 public:
  // A fresh folder "<parent>/tova-XXXXXX"; parent "" = $TMPDIR or /tmp. Null on failure.
  static std::unique_ptr<PrivateTempFolder> Create(const std::string& parent = "");
  ~PrivateTempFolder();
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

  const std::string& path() const { return path_; }

  // A path inside the folder for a name that comes from data. The name keeps its bytes except:
  // '/' and '\' and control characters become '_', leading dots become '_' (so "." and ".."
  // cannot occur), an empty name becomes "_", and it is cut to 200 bytes. The result is always a
  // direct child of the folder.
  std::string FilePath(const std::string& untrustedName) const;

 private:
  explicit PrivateTempFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// The file name part of FilePath, on its own.
std::string SafeFileName(const std::string& untrustedName);

}  // namespace tova::platform
