/*
 * Exchanges two equal-sized buffers in place, four bytes at a time and then singly for the last
 * zero to three.
 */
#include "lib/memory_util.h"

#include <cstdint>
#include <cstring>

void SwapMemory(void* a, void* b, size_t bytes) {
  auto* pa = static_cast<uint8_t*>(a);
  auto* pb = static_cast<uint8_t*>(b);
  size_t i = 0;
  for (; i + 4 <= bytes; i += 4) {
    uint32_t wa, wb;
    // Copying through memcpy allows any alignment.
    std::memcpy(&wa, pa + i, 4);
    std::memcpy(&wb, pb + i, 4);
    std::memcpy(pa + i, &wb, 4);
    std::memcpy(pb + i, &wa, 4);
  }
  for (; i < bytes; ++i) {
    const uint8_t t = pa[i];
    pa[i] = pb[i];
    pb[i] = t;
  }
}
