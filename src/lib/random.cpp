/*
 * Advances one shared linear congruential state under a lock and returns bits 16 to 30.
 */
#include "lib/random.h"

#include <mutex>

int32_t Random() {
  static std::mutex lock;
  static uint32_t state = 1;
  std::lock_guard guard(lock);
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}
