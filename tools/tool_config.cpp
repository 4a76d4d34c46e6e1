#include <cstdio>

#include "tool.h"

namespace tova::tool {

int RunConfig(const Args&) {
  std::fprintf(stderr, "tova-tool config: not built yet\n");
  return 2;
}

}  // namespace tova::tool
