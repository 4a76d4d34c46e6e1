#include "platform/av_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
#include <libswscale/version.h>
}

namespace tova::platform {

namespace {

// The library of the major version the headers were compiled against, loaded with what it needs.
void* OpenLibrary(const char* name, int major) {
  const std::string soname = std::string("lib") + name + ".so." + std::to_string(major);
  return dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::unique_ptr<AvLibrary> Load() {
  void* avutil = OpenLibrary("avutil", LIBAVUTIL_VERSION_MAJOR);
  void* avformat = OpenLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR);
  void* avcodec = OpenLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR);
  void* swscale = OpenLibrary("swscale", LIBSWSCALE_VERSION_MAJOR);
  void* swresample = OpenLibrary("swresample", LIBSWRESAMPLE_VERSION_MAJOR);
  if (avutil == nullptr || avformat == nullptr || avcodec == nullptr || swscale == nullptr || swresample == nullptr) {
    // Said once: every later movie is skipped the same way. What was opened stays loaded.
    const char* why = dlerror();
    std::fprintf(stderr, "tova: movies cannot be played: the movie decoder's libraries could not be loaded (%s)\n",
                 why != nullptr ? why : "unknown reason");
    return nullptr;
  }
  auto library = std::make_unique<AvLibrary>();
#define TOVA_AV_LOOK_UP(handle, name)                                                \
  library->name = reinterpret_cast<decltype(library->name)>(dlsym(handle, #name)); \
  if (library->name == nullptr) return nullptr;
  TOVA_AV_FUNCTIONS(TOVA_AV_LOOK_UP)
#undef TOVA_AV_LOOK_UP
  library->av_log_set_level(AV_LOG_QUIET);  // bad movie bytes are refused, not reported on standard error
  return library;
}

const AvLibrary* Loaded() {
  static const std::unique_ptr<AvLibrary> library = Load();  // once, whichever thread asks first
  return library.get();
}

}  // namespace

bool LoadAv() { return Loaded() != nullptr; }

const AvLibrary& av() { return *Loaded(); }

}  // namespace tova::platform
