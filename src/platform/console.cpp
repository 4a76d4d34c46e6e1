/*
 * Writes whole lines to standard error or output, flushing each at once so lines appear even if
 * the process stops next, and copies environment values into owned strings.
 */
#include "platform/console.h"

#include <cstdio>
#include <cstdlib>

namespace tova::platform {

void WriteErrorLine(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void WriteOutputLine(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::optional<std::string> EnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace tova::platform
