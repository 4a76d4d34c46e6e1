// tova-tool subcommands. Each file of tools/ defines one and lists it in tool_main.cpp.
#pragma once
#include <string>
#include <vector>

namespace tova::tool {

using Args = std::vector<std::string>;

// A subcommand: returns the process exit status.
struct Command {
  const char* name;
  const char* usage;  // one line, shown by "tova-tool help"
  int (*run)(const Args& args);
};

// Prints "PATH: MESSAGE" on standard error and returns the failure exit status 1.
int Failure(const std::string& path, const std::string& message);

}  // namespace tova::tool
