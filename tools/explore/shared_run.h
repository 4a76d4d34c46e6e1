// What the processes of one exploration share: counters for the progress line, the set of
// states already reached, the worker slots that -j allows, and the positions each script was
// seen at. Lives in one anonymous shared mapping made before the first fork.
#pragma once
#include <memory>
#include <semaphore.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tova::tool::explore {

struct SharedCounters {
  std::atomic<int64_t> pathsStarted{0};
  std::atomic<int64_t> pathsDone{0};
  std::atomic<int64_t> waiting{0};       // forked paths waiting for a worker slot
  std::atomic<int64_t> deduplicated{0};  // paths that reached a state another path had reached
  std::atomic<int> running{0};           // paths holding a worker slot
};

class SharedRun {
 public:
  // stateSlots: capacity of the state set (a power of two); markBits: size of the mark bitmap.
  // jobs: how many paths may run at once.
  static std::unique_ptr<SharedRun> Create(size_t stateSlots, size_t markBits, int jobs);
  ~SharedRun();
  SharedRun(const SharedRun&) = delete;
  SharedRun& operator=(const SharedRun&) = delete;

  SharedCounters& counters() { return header_->counters; }

  // Adds the state; false when some path had added it before. A full set adds nothing and
  // answers true, so exploration goes on without deduplication rather than stopping.
  bool InsertState(uint64_t hash);

  // Waits (asleep) for a worker slot, and gives it back.
  void AcquireSlot();
  void ReleaseSlot();

  void Mark(size_t bit);
  bool Marked(size_t bit) const;

 private:
  SharedRun() = default;
  struct Header {
    SharedCounters counters;
    sem_t slots;  // shared between processes
    size_t stateSlots;
    size_t markBits;
  };
  Header* header_ = nullptr;
  size_t mappedBytes_ = 0;
  std::atomic<uint64_t>* states_ = nullptr;
  std::atomic<uint8_t>* marks_ = nullptr;
};

}  // namespace tova::tool::explore
