// A text log that takes whole lines: standard error, or a file that lines are appended to. The
// entry and the tools open one when the author asks for a log (for example TOVA_SCRIPT_LOG).
#pragma once
#include <memory>
#include <string>

namespace tova::platform {

class LineLog {
 public:
  virtual ~LineLog() = default;
  // Writes one line (UTF-8) and a line break, flushed at once.
  virtual void WriteLine(const std::string& utf8) = 0;
};

// "-" opens standard error; anything else is a file path, opened for appending. Null when the
// file cannot be opened.
std::unique_ptr<LineLog> OpenLineLog(const std::string& target);

// Opens the log an environment variable names; null when it is unset, empty or unusable.
std::unique_ptr<LineLog> OpenLineLogFromEnvironment(const std::string& variable);

}  // namespace tova::platform
