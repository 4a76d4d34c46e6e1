// Runs work(0) .. work(count - 1) on up to `jobs` threads (all cores when jobs is 0). Each index
// runs once; the call returns when all have run.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace tova::tool {

inline int DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

template <typename Work>
void ParallelFor(size_t count, int jobs, const Work& work) {
  const size_t threads = std::min(count, static_cast<size_t>(jobs > 0 ? jobs : DefaultJobs()));
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
}

}  // namespace tova::tool
