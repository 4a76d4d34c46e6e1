// The set of open archives.
#pragma once

namespace tova {

struct ArchiveSet {};

}  // namespace tova
