// The process's standard streams and environment, for the entry and the tools. Engine code
// reports through these so it never touches libc I/O itself.
#pragma once
#include <optional>
#include <string>

namespace tova::platform {

// Writes text (UTF-8) followed by a newline to standard error / standard output.
void WriteErrorLine(const std::string& utf8);
void WriteOutputLine(const std::string& utf8);

// An environment variable's value; empty optional when it is not set.
std::optional<std::string> EnvironmentValue(const std::string& name);

}  // namespace tova::platform
