#include "archive/lzss.h"

#include <cstring>

namespace {

constexpr size_t kMask = lzss::kRingSize - 1;

// The output itself serves as the ring: output byte i sits in ring slot (0xFEE + i) mod 4096 until
// byte i + 4096 replaces it. So a match at slot p copies from output byte (out - d), where d is
// the distance from p to the write slot (1 to 4096); a byte before the output's start is a slot
// never written, which the zeroed ring holds as 0.
size_t MatchDistance(size_t out, size_t position) { return ((lzss::kRingStart + out - position - 1) & kMask) + 1; }

size_t MatchPosition(const uint8_t* pair) { return pair[0] | (pair[1] & 0xF0u) << 4; }
size_t MatchLength(const uint8_t* pair) { return (pair[1] & 0x0Fu) + lzss::kMinMatch; }

// Where a whole group (a flag byte and its eight items) fits in both buffers, items need no
// bounds tests, and a match that neither overlaps itself nor starts before the output is copied
// 18 bytes at once (the bytes past its length are written over later).
void DecodeWholeGroups(uint8_t* destination, size_t capacity, const uint8_t* source, size_t sourceLength,
                       size_t& out, size_t& in) {
  constexpr size_t kGroupSource = 1 + 8 * 2;
  constexpr size_t kGroupOutput = 8 * lzss::kMaxMatch;
  while (sourceLength - in >= kGroupSource && capacity - out >= kGroupOutput) {
    unsigned flags = source[in++];
    for (int item = 0; item < 8; ++item, flags >>= 1) {
      if (flags & 1) {
        destination[out++] = source[in++];
        continue;
      }
      const size_t distance = MatchDistance(out, MatchPosition(source + in));
      const size_t length = MatchLength(source + in);
      in += 2;
      if (distance >= lzss::kMaxMatch && distance <= out) {
        std::memcpy(destination + out, destination + out - distance, lzss::kMaxMatch);
        out += length;
      } else {
        for (size_t k = 0; k < length; ++k, ++out) destination[out] = out < distance ? 0 : destination[out - distance];
      }
    }
  }
}

}  // namespace

size_t LzssDecode(uint8_t* destination, size_t capacity, const uint8_t* source, size_t sourceLength) {
  size_t in = 0;
  size_t out = 0;
  DecodeWholeGroups(destination, capacity, source, sourceLength, out, in);
  // The rest, item by item, until the source is used up or the output is full.
  unsigned flags = 0;
  while (out < capacity) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (in == sourceLength) break;
      flags = source[in++] | 0xFF00u;
    }
    if (flags & 1) {
      if (in == sourceLength) break;
      destination[out++] = source[in++];
      continue;
    }
    if (sourceLength - in < 2) break;
    const size_t distance = MatchDistance(out, MatchPosition(source + in));
    size_t length = MatchLength(source + in);
    in += 2;
    if (length > capacity - out) length = capacity - out;
    // A match may read bytes that it has just written itself, so it goes byte by byte.
    for (size_t k = 0; k < length; ++k, ++out) destination[out] = out < distance ? 0 : destination[out - distance];
  }
  return out;
}
