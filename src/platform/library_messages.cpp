#include "platform/library_messages.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tova::platform {

namespace {

// ALSA's error handler type: file, line, function, error number, printf-style format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void SilentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool LibraryMessagesWanted() {
  const char* debug = std::getenv("TOVA_DEBUG");
  return debug != nullptr && debug[0] != '\0' && std::strcmp(debug, "0") != 0;
}

void QuietLibraryMessages() {
  if (LibraryMessagesWanted()) return;
  // SDL loads the same library later and finds the handler in place. The handle is kept open
  // for the life of the process so the library (and its handler) stay loaded.
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(SilentAlsaHandler);
}

LibraryOutputScope::LibraryOutputScope() {
  std::fflush(stderr);
  capture_ = ::memfd_create("tova-library-output", MFD_CLOEXEC);
  if (capture_ < 0) return;
  savedError_ = ::dup(STDERR_FILENO);
  if (savedError_ < 0 || ::dup2(capture_, STDERR_FILENO) < 0) {
    if (savedError_ >= 0) ::close(savedError_);
    ::close(capture_);
    savedError_ = capture_ = -1;
  }
}

LibraryOutputScope::~LibraryOutputScope() {
  if (capture_ < 0) return;
  std::fflush(stderr);
  ::dup2(savedError_, STDERR_FILENO);
  ::close(savedError_);
  if (LibraryMessagesWanted()) {
    char buffer[4096];
    ssize_t n = 0;
    off_t offset = 0;
    while ((n = ::pread(capture_, buffer, sizeof buffer, offset)) > 0) {
      offset += n;
      if (::write(STDERR_FILENO, buffer, static_cast<size_t>(n)) < 0) break;
    }
  }
  ::close(capture_);
}

}  // namespace tova::platform
