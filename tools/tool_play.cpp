#include <cstdio>

#include "tool.h"

namespace tova::tool {

int RunPlay(const Args&) {
  std::fprintf(stderr, "tova-tool play: not built yet\n");
  return 2;
}

}  // namespace tova::tool
