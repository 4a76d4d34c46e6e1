// The ".S" script sources of a folder, read as the compiler takes them: Shift-JIS lines, from
// files in Shift-JIS or UTF-8 (with or without a byte-order mark).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tova::tool {

struct Source {
  std::string path;
  std::string base;                // file name without ".S"
  std::vector<std::string> lines;  // Shift-JIS
};

// Prints "PATH:LINE: MESSAGE" (line 0-based) on standard error.
void PrintError(const std::string& path, int line, const std::string& message);

bool IsScriptName(const std::string& name);

// Reads one source; problems (unreadable file, NUL bytes, characters Shift-JIS lacks) are
// printed and counted in errors.
std::optional<Source> ReadSource(const std::string& path, const std::string& base, int& errors);

}  // namespace tova::tool
