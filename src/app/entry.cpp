#include "app/entry.h"

namespace tova {

int RunEntry() { return 1; }

}  // namespace tova
