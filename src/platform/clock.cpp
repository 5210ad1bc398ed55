/*
 * Serves time and sleep requests from the steady clock unless another clock has been installed in
 * its place.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

SystemClock g_systemClock;
// Not owned: an installed clock must stay alive until replaced.
std::atomic<Clock*> g_clock{nullptr};

int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Keeps the low 32 bits, wrapping after about 49.7 days.
uint32_t SystemClock::Milliseconds() { return static_cast<uint32_t>(NowNanoseconds() / 1000000); }
int64_t SystemClock::Counter() { return NowNanoseconds(); }
int64_t SystemClock::CounterFrequency() { return 1000000000; }
void SystemClock::Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

Clock& CurrentClock() {
  Clock* clock = g_clock.load();
  return clock ? *clock : g_systemClock;
}

void SetClock(Clock* clock) { g_clock.store(clock); }

}  // namespace platform
