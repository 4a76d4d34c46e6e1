// Fuzz target: any bytes as an exploration unit file and as a unit report. Each either refuses
// with an error or gives records whose written form reads back to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/explore/unit_files.h"

namespace explore = tova::tool::explore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto unit = explore::ParseUnit(text, error)) {
    const std::string once = explore::FormatUnit(*unit);
    auto again = explore::ParseUnit(once, error);
    if (!again || explore::FormatUnit(*again) != once) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  error.clear();
  if (auto report = explore::ParseReport(text, error)) {
    const std::string once = explore::FormatReport(*report);
    auto again = explore::ParseReport(once, error);
    if (!again || explore::FormatReport(*again) != once) std::abort();
    explore::MergeReports({*report, *again});
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
