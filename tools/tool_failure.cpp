/*
 * Prints the path and message to standard error, then returns exit status 1.
 */
#include <cstdio>

#include "tool.h"

namespace tova::tool {

int Failure(const std::string& path, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
  return 1;
}

}  // namespace tova::tool
