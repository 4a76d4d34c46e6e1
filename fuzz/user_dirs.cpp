// Fuzz target: any bytes as a user-dirs.dirs file. The pictures folder found, if any, is an
// absolute path without a quote.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/user_folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto folder = tova::platform::PicturesFolderFromUserDirs(text, "/home/player");
  if (folder && (folder->empty() || folder->front() != '/' || folder->find('"') != std::string::npos)) std::abort();
  return 0;
}
