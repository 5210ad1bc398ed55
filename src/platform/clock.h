#pragma once
// The one clock of the program: the millisecond time, the performance counter and sleeping.
// Tests put a VirtualClock in place so waits, holds, fades and repeats run without real time.
#include <atomic>
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps as a 32-bit count does.
  virtual uint32_t Milliseconds() = 0;
  virtual int64_t Counter() = 0;
  virtual int64_t CounterFrequency() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
};

class SystemClock final : public Clock {
 public:
  uint32_t Milliseconds() override;
  int64_t Counter() override;
  int64_t CounterFrequency() override;
  void Sleep(uint32_t milliseconds) override;
};

// Time moves only when a test advances it or when something sleeps.
class VirtualClock final : public Clock {
 public:
  static constexpr int64_t kFrequency = 1000000;  // counter ticks per second

  uint32_t Milliseconds() override { return static_cast<uint32_t>(micros_.load() / 1000); }
  int64_t Counter() override { return micros_.load(); }
  int64_t CounterFrequency() override { return kFrequency; }
  void Sleep(uint32_t milliseconds) override { AdvanceMicroseconds(int64_t{milliseconds} * 1000); }

  void Advance(uint32_t milliseconds) { AdvanceMicroseconds(int64_t{milliseconds} * 1000); }
  void AdvanceMicroseconds(int64_t micros) { micros_ += micros; }

 private:
  std::atomic<int64_t> micros_{0};
};

Clock& CurrentClock();
// nullptr puts the system clock back.
void SetClock(Clock* clock);

// While it lives, the given clock is the program's clock.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) { SetClock(&clock); }
  ~ScopedClock() { SetClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

inline uint32_t TimeGetTime() { return CurrentClock().Milliseconds(); }
inline int64_t QueryPerformanceCounter() { return CurrentClock().Counter(); }
inline int64_t QueryPerformanceFrequency() { return CurrentClock().CounterFrequency(); }
inline void Sleep(uint32_t milliseconds) { CurrentClock().Sleep(milliseconds); }

}  // namespace platform
