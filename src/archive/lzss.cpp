#include "archive/lzss.h"

size_t LzssDecode(uint8_t* destination, size_t capacity, const uint8_t* source, size_t sourceLength) {
  constexpr size_t kMask = lzss::kRingSize - 1;
  uint8_t ring[lzss::kRingSize] = {};
  size_t r = lzss::kRingStart;
  size_t in = 0;
  size_t out = 0;
  unsigned flags = 0;
  while (out < capacity) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (in == sourceLength) break;
      flags = source[in++] | 0xFF00u;
    }
    if (flags & 1) {
      if (in == sourceLength) break;
      const uint8_t c = source[in++];
      destination[out++] = c;
      ring[r] = c;
      r = (r + 1) & kMask;
      continue;
    }
    if (sourceLength - in < 2) break;
    const size_t b0 = source[in];
    const size_t b1 = source[in + 1];
    in += 2;
    const size_t position = b0 | (b1 & 0xF0) << 4;
    size_t length = (b1 & 0x0F) + lzss::kMinMatch;
    if (length > capacity - out) length = capacity - out;
    // A match may read bytes that it has just written itself, so it goes byte by byte.
    for (size_t k = 0; k < length; ++k) {
      const uint8_t c = ring[(position + k) & kMask];
      destination[out++] = c;
      ring[r] = c;
      r = (r + 1) & kMask;
    }
  }
  return out;
}
