#include "tools/demo_builder/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace demo {

void RunInParallel(const std::vector<std::function<void()>>& jobs) {
  // The build shares the machine with the compilers: a few threads are enough for a few seconds.
  constexpr unsigned kMaxThreads = 4;
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();) {
      try {
        jobs[i]();
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
        next = jobs.size();
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < count; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace demo
