#pragma once
// The lookup tables of the 16-bit kernels, filled once at start-up by DxDraw::BuildBlendTables, and
// the per-pixel lookup that every level-driven 16-bit kernel shares.
#include <array>
#include <cstdint>

// 1024 channel values of one level, addressed by source channel * 32 + destination channel.
using LevelSlice16 = std::array<uint8_t, 1024>;

// A 15-bit colour with its channels 10 bits apart: blue in bits 0-4, green 10-14, red 20-24.
extern std::array<uint32_t, 32768> ChannelSpreadTable;
// floor((d * (32 - l) + s * l) / 32), levels 0..32.
extern std::array<LevelSlice16, 33> MixTable16;
// Levels 0..32: min(31, d + floor(s * l / 32)); 33..64: the source toward white, d ignored.
extern std::array<LevelSlice16, 65> AddTable16;
// max(0, d - ceil(s * l / 32)), levels 0..32.
extern std::array<LevelSlice16, 33> SubtractTable16;

namespace DxDraw {

// Fills the four tables; once, before any 16-bit blit.
void BuildBlendTables();

}  // namespace DxDraw

// The colour that a level slice gives for a source pixel and a destination colour, channel by
// channel; bit 15 of the result is 0 and the flags of both inputs are ignored.
inline uint16_t LevelLookup16(const LevelSlice16& slice, uint16_t source, uint16_t dest) {
  const uint32_t i = ChannelSpreadTable[source & 0x7FFF] << 5 | ChannelSpreadTable[dest & 0x7FFF];
  // Spread colours reach bit 29 at most, so red needs no mask.
  const uint32_t b = slice[i & 0x3FF], g = slice[(i >> 10) & 0x3FF], r = slice[i >> 20];
  return static_cast<uint16_t>(b | g << 5 | r << 10);
}
