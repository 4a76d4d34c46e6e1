/*
 * Makes and removes the private temporary folder and turns names taken from data into single path
 * components inside it. Create builds a tova-XXXXXX pattern under the parent and lets mkdtemp fill
 * it in; the destructor deletes the whole tree.
 */
#include "platform/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tova::platform {

namespace {

constexpr size_t kMaxNameBytes = 200;

}  // namespace

std::string SafeFileName(const std::string& untrustedName) {
  std::string name = untrustedName.substr(0, kMaxNameBytes);
  for (char& c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
  }
  // Only the run of leading dots is replaced: "..x" becomes "__x", while "a.." stays.
  for (char& c : name) {
    if (c != '.') break;
    c = '_';
  }
  return name.empty() ? "_" : name;
}

std::unique_ptr<PrivateTempFolder> PrivateTempFolder::Create(const std::string& parent) {
  std::string base = parent;
  if (base.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored.
    base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
  }
  std::string pattern = base + "/tova-XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable NUL-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return nullptr;
  return std::unique_ptr<PrivateTempFolder>(new PrivateTempFolder(buffer.data()));
}

PrivateTempFolder::~PrivateTempFolder() {
  std::error_code error;  // symbolic links inside are removed, never followed
  std::filesystem::remove_all(path_, error);
}

std::string PrivateTempFolder::FilePath(const std::string& untrustedName) const {
  return path_ + "/" + SafeFileName(untrustedName);
}

}  // namespace tova::platform
