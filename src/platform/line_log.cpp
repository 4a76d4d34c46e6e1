/*
 * Writes whole lines to standard error or to a file opened for appending, behind the LineLog
 * interface. The two factory functions pick the target from a string or an environment variable,
 * and return null when nothing can be opened.
 */
#include "platform/line_log.h"

#include <cstdio>
#include <cstdlib>

namespace tova::platform {

namespace {

class FileLineLog : public LineLog {
 public:
  FileLineLog(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
  ~FileLineLog() override {
    // Only a file this log opened itself is closed; standard error is left open.
    if (owned_) std::fclose(file_);
  }
  void WriteLine(const std::string& utf8) override {
    std::fwrite(utf8.data(), 1, utf8.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
  bool owned_;
};

}  // namespace

std::unique_ptr<LineLog> OpenLineLog(const std::string& target) {
  if (target == "-") return std::make_unique<FileLineLog>(stderr, false);
  std::FILE* file = std::fopen(target.c_str(), "a");
  if (file == nullptr) return nullptr;
  return std::make_unique<FileLineLog>(file, true);
}

std::unique_ptr<LineLog> OpenLineLogFromEnvironment(const std::string& variable) {
  const char* value = std::getenv(variable.c_str());
  if (value == nullptr || *value == '\0') return nullptr;
  return OpenLineLog(value);
}

}  // namespace tova::platform
