#pragma once
// The SAF archive layout, shared by the readers and the archive writer. All numbers are
// little-endian; no magic precedes the header, the version byte alone tells the formats apart.
#include <cstddef>
#include <cstdint>

namespace saf {

constexpr uint32_t kSectorSize = 2048;

constexpr uint8_t kFlagScrambled = 0x01;
constexpr uint8_t kFlagLzss = 0x02;  // version 6: encoded members are LZSS, else zlib

// Version 5: u8 flags, u8 version, u16 record count, then the records. A record: the name, then
// u32 a (directory: first child; file: first sector), u32 s (file: stored size) and u32 c
// (directory: child count; file: decoded size, 0 when stored as is).
constexpr uint8_t kVersion5 = 5;
constexpr size_t kHeaderSize5 = 4;
constexpr size_t kRecordSize5 = 32;
constexpr size_t kNameSize5 = 20;  // code page 932, padded with spaces
constexpr uint8_t kDirectoryBit5 = 0x80;  // in name byte 0

// Version 6: u8 flags, u8 version, u16 record count, u32 name pool size, records, name pool.
// A record: u32 name (bits 0-30 offset of the name in the pool, bit 31 directory), then a, s and c.
constexpr uint8_t kVersion6 = 6;
constexpr size_t kHeaderSize6 = 8;
constexpr size_t kRecordSize6 = 16;
constexpr uint32_t kDirectoryBit6 = 0x80000000u;  // in the name field
constexpr uint32_t kNameOffsetMask6 = 0x7FFFFFFFu;

// zlib cannot produce more than about 1032 bytes from one, so a larger decoded size is a lie.
constexpr uint64_t kMaxExpansion = 1032;

// The directory scrambling: an XOR with a running byte counter, its own inverse. The start
// values are this format's constants; reader and writer both take them from here.
constexpr uint8_t kScrambleStart5 = 0x5A;
constexpr size_t kScramblePeriod5 = 60;  // the counter restarts every 60 bytes, not every record
constexpr uint8_t kScrambleStartRecords6 = 0xA7;
constexpr uint8_t kScrambleStartNames6 = 0x3C;

inline void ScrambleRecords5(uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes[i] ^= static_cast<uint8_t>(kScrambleStart5 + i % kScramblePeriod5);
}
inline void ScrambleRecords6(uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes[i] ^= static_cast<uint8_t>(kScrambleStartRecords6 + i % kRecordSize6);
}
inline void ScrambleNames6(uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes[i] ^= static_cast<uint8_t>(kScrambleStartNames6 - i);
}

}  // namespace saf
