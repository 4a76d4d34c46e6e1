/*
 * Keeps one anonymous MAP_SHARED mapping, laid out as a Header, then stateSlots 64-bit slots, then
 * the mark bitmap, so processes forked after Create share it. The state set uses open addressing
 * with compare-and-swap, worker slots use a process-shared semaphore alongside the running
 * counter, and marks are set with an atomic OR.
 */
#include "tools/explore/shared_run.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

namespace tova::tool::explore {

std::unique_ptr<SharedRun> SharedRun::Create(size_t stateSlots, size_t markBits, int jobs) {
  // Bitmap bytes are markBits / 8 + 1, so 20 bits get 3 bytes.
  const size_t bytes = sizeof(Header) + stateSlots * sizeof(uint64_t) + markBits / 8 + 1;
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  std::unique_ptr<SharedRun> run(new SharedRun);
  run->mappedBytes_ = bytes;
  // Placement new constructs the atomics inside the shared memory.
  run->header_ = new (memory) Header{};
  run->header_->stateSlots = stateSlots;
  run->header_->markBits = markBits;
  // A pshared value of 1 lets the forked processes share the semaphore, which starts at jobs.
  if (::sem_init(&run->header_->slots, 1, static_cast<unsigned>(jobs)) != 0) {
    ::munmap(memory, bytes);
    run->header_ = nullptr;
    return nullptr;
  }
  auto* bytesAt = static_cast<uint8_t*>(memory) + sizeof(Header);
  run->states_ = reinterpret_cast<std::atomic<uint64_t>*>(bytesAt);
  run->marks_ = reinterpret_cast<std::atomic<uint8_t>*>(bytesAt + stateSlots * sizeof(uint64_t));
  return run;  // the mapping is zero-filled: every state slot empty, every mark clear
}

// Only the process that made the mapping ends it; forked paths leave through _exit.
SharedRun::~SharedRun() {
  if (header_ == nullptr) return;
  ::sem_destroy(&header_->slots);
  ::munmap(header_, mappedBytes_);
}

bool SharedRun::InsertState(uint64_t hash) {
  if (hash == 0) hash = 1;  // 0 marks an empty slot
  // The mask only covers every slot when stateSlots is a power of two.
  const size_t mask = header_->stateSlots - 1;
  for (size_t probe = 0; probe < 64; ++probe) {
    std::atomic<uint64_t>& slot = states_[(hash + probe * 0x9E3779B97F4A7C15ull) & mask];
    uint64_t expected = 0;
    if (slot.compare_exchange_strong(expected, hash)) return true;
    // A failed compare-exchange loads the slot's value into expected, so equality means this hash
    // is already present.
    if (expected == hash) return false;
  }
  return true;
}

void SharedRun::AcquireSlot() {
  // A failed sem_wait, such as one interrupted by a signal, is simply retried.
  while (::sem_wait(&header_->slots) != 0) {
  }
  header_->counters.running.fetch_add(1);
}

void SharedRun::ReleaseSlot() {
  header_->counters.running.fetch_sub(1);
  ::sem_post(&header_->slots);
}

void SharedRun::Mark(size_t bit) {
  // Bits at or past markBits are ignored. Bit 11 sets mask 1 << 3 in byte 1.
  if (bit < header_->markBits) marks_[bit >> 3].fetch_or(static_cast<uint8_t>(1u << (bit & 7)));
}

bool SharedRun::Marked(size_t bit) const {
  return bit < header_->markBits && (marks_[bit >> 3].load() & (1u << (bit & 7))) != 0;
}

}  // namespace tova::tool::explore
