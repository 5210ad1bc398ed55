#pragma once
// LZSS with a 4096-byte ring: flag bytes read from the lowest bit up, 1 a literal, 0 a two-byte
// match of 3 to 18 bytes at a 12-bit ring position. The ring starts zeroed, writing at 0xFEE.
#include <cstddef>
#include <cstdint>

namespace lzss {

constexpr size_t kRingSize = 4096;
constexpr size_t kRingStart = 0xFEE;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 18;

}  // namespace lzss

// Decodes until the source is used up or capacity bytes are written; returns the bytes written.
size_t LzssDecode(uint8_t* destination, size_t capacity, const uint8_t* source, size_t sourceLength);
