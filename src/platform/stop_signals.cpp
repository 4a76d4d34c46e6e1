#include "platform/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace tova::platform {

namespace {

std::atomic<int> stopSignal{0};
std::atomic<int> modalDepth{0};

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe calls: restore the default action and raise the signal again.
[[noreturn]] void DieBy(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal);
  _exit(128 + signal);
}

void OnStopSignal(int signal) {
  int expected = 0;
  const bool first = stopSignal.compare_exchange_strong(expected, signal);
  if (!first || modalDepth.load() > 0) DieBy(signal);
}

}  // namespace

void InstallStopSignals() {
  for (int signal : kStopSignals) {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

int StopSignal() { return stopSignal.load(); }

void EndForStopSignal() {
  const int signal = stopSignal.load();
  if (signal != 0) DieBy(signal);
}

ModalScope::ModalScope() {
  modalDepth.fetch_add(1);
  // A signal that came just before the wait began would otherwise go unanswered.
  if (stopSignal.load() != 0) DieBy(stopSignal.load());
}

ModalScope::~ModalScope() { modalDepth.fetch_sub(1); }

}  // namespace tova::platform
