/*
 * Speaks text through libspeechd loaded with dlopen, on a worker thread that Say starts on first
 * use. Say and the worker share next_, pending_, stopping_ and missing_ under one mutex. Say only
 * overwrites next_ and signals; the worker takes the newest text, drops the lock, cancels the
 * current speech and says the new text. The destructor sets stopping_ and joins the thread.
 */
#include "platform/speech_service.h"

#include <dlfcn.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace tova::platform {

namespace {

// The few calls of libspeechd used, with the library's own argument types reduced to what they
// are on every platform: an opaque connection, enums passed as int.
struct SpeechLibrary {
  void* handle = nullptr;
  void* (*open)(const char*, const char*, const char*, int) = nullptr;
  int (*say)(void*, int, const char*) = nullptr;
  int (*cancel)(void*) = nullptr;
  void (*close)(void*) = nullptr;
};

constexpr int kModeSingle = 0;     // SPD_MODE_SINGLE
constexpr int kPriorityText = 3;   // SPD_TEXT: interrupted by the next message

// Succeeds only when all four symbols resolve; otherwise the library is closed again and handle
// left null, which Run relies on when deciding what to close.
bool LoadLibrary(SpeechLibrary& library) {
  library.handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library.handle == nullptr) return false;
  library.open = reinterpret_cast<decltype(library.open)>(dlsym(library.handle, "spd_open"));
  library.say = reinterpret_cast<decltype(library.say)>(dlsym(library.handle, "spd_say"));
  library.cancel = reinterpret_cast<decltype(library.cancel)>(dlsym(library.handle, "spd_cancel"));
  library.close = reinterpret_cast<decltype(library.close)>(dlsym(library.handle, "spd_close"));
  if (library.open && library.say && library.cancel && library.close) return true;
  dlclose(library.handle);
  library.handle = nullptr;
  return false;
}

}  // namespace

struct SpeechService::Worker {
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  std::string next_;  // the newest text not yet handed over
  bool pending_ = false;
  bool stopping_ = false;
  bool missing_ = false;  // the library or the service could not be reached

  void Run();
};

SpeechService::SpeechService() : worker_(std::make_unique<Worker>()) {}

SpeechService::~SpeechService() {
  Worker& w = *worker_;
  {
    std::lock_guard<std::mutex> lock(w.mutex_);
    w.stopping_ = true;
  }
  w.wake_.notify_one();
  if (w.thread_.joinable()) w.thread_.join();
}

void SpeechService::Say(const std::string& utf8) {
  Worker& w = *worker_;
  std::lock_guard<std::mutex> lock(w.mutex_);
  // Once the worker has failed to connect, calls return here; the thread is not started again,
  // because thread_ stays joinable until the destructor joins it.
  if (w.missing_) return;
  // A text not yet taken is replaced, so only the newest is spoken.
  w.next_ = utf8;
  w.pending_ = true;
  if (!w.thread_.joinable()) w.thread_ = std::thread(&Worker::Run, &w);
  w.wake_.notify_one();
}

void SpeechService::Worker::Run() {
  SpeechLibrary library;
  void* connection = nullptr;
  if (LoadLibrary(library)) connection = library.open("tova", "main", nullptr, kModeSingle);
  if (connection == nullptr) {
    std::fprintf(stderr, "tova: self-voicing is silent: the speech service (speech-dispatcher) is not available\n");
    // The handle is non-null here only when the library loaded but spd_open failed.
    if (library.handle != nullptr) dlclose(library.handle);
    std::lock_guard<std::mutex> lock(mutex_);
    missing_ = true;
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    // Stopping wins over a pending text.
    if (stopping_) break;
    std::string text = std::move(next_);
    pending_ = false;
    // Cancel and say run without the lock so Say never waits on the service.
    lock.unlock();
    library.cancel(connection);
    if (!text.empty()) library.say(connection, kPriorityText, text.c_str());
    lock.lock();
  }
  lock.unlock();
  library.close(connection);
  dlclose(library.handle);
}

}  // namespace tova::platform
