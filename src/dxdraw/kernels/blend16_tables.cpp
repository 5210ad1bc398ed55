/*
 * Works out the channel arithmetic of the 16-bit kernels in advance, one formula per table run
 * over all levels and channel pairs. Until the build has run the tables hold zeros, and lookups
 * give black.
 */
#include "dxdraw/kernels/blend16_tables.h"

#include <cstddef>

std::array<uint32_t, 32768> ChannelSpreadTable;
std::array<LevelSlice16, 33> MixTable16;
std::array<LevelSlice16, 65> AddTable16;
std::array<LevelSlice16, 33> SubtractTable16;

namespace {

// A power of two, so the products and sums below are exact before truncation.
constexpr double kStep = 1.0 / 32;

// Only the low byte of the truncated value is kept, as the tables hold bytes.
uint8_t LowByte(double value) { return static_cast<uint8_t>(static_cast<int32_t>(value)); }
uint8_t AtMost31(uint8_t b) { return b > 31 ? 31 : b; }
// Differences span -31..31, so a negative one shows as the byte's sign.
uint8_t AtLeast0(uint8_t b) { return static_cast<int8_t>(b) < 0 ? 0 : b; }

template <std::size_t Levels, class Entry>
void Fill(std::array<LevelSlice16, Levels>& table, Entry entry) {
  for (uint32_t l = 0; l < Levels; ++l)
    for (uint32_t s = 0; s < 32; ++s)
      for (uint32_t d = 0; d < 32; ++d) table[l][s * 32 + d] = entry(l, static_cast<double>(s), static_cast<double>(d));
}

}  // namespace

namespace DxDraw {

void BuildBlendTables() {
  Fill(MixTable16, [](uint32_t l, double s, double d) {
    const double a = l * kStep;
    return AtMost31(LowByte(d * (1 - a) + s * a));
  });
  // Level 48 takes source 10 halfway to white: 5 + 15.5, stored as 20.
  Fill(AddTable16, [](uint32_t l, double s, double d) {
    if (l <= 32) return AtMost31(LowByte(d + s * (l * kStep)));
    const double k = (l - 32) * kStep;
    return AtMost31(LowByte(s * (1 - k) + 31.0 * k));
  });
  // Truncating the difference rounds the subtracted part up: 10 - 2.5 gives 7.
  Fill(SubtractTable16, [](uint32_t l, double s, double d) { return AtLeast0(LowByte(d - s * (l * kStep))); });
  // The gaps leave room for a source shifted by 5 beside the destination.
  for (uint32_t c = 0; c < ChannelSpreadTable.size(); ++c)
    ChannelSpreadTable[c] = (c & 0x7C00) << 10 | (c & 0x3E0) << 5 | (c & 0x1F);
}

}  // namespace DxDraw
