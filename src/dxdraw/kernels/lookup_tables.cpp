/*
 * Builds the blending tables at compile time, so they are ready before any other static
 * initialiser runs. Tabulate fills the one-index tables from a rule, while ScaleTable and
 * TransparencyTable use loops of their own.
 */
#include "dxdraw/kernels/lookup_tables.h"

#include <algorithm>

namespace {

template <class T, size_t N, class Rule>
constexpr std::array<T, N> Tabulate(Rule rule) {
  std::array<T, N> table{};
  for (size_t i = 0; i < N; ++i) table[i] = static_cast<T>(rule(static_cast<uint32_t>(i)));
  return table;
}

// The last row has k equal to Divisor and gives x back unchanged; no row exceeds that, so the
// quotient fits a byte. With a divisor of 256, level 128 turns 255 into 127.
template <size_t Rows, uint32_t Divisor>
constexpr std::array<std::array<uint8_t, 256>, Rows> ScaleTable() {
  std::array<std::array<uint8_t, 256>, Rows> table{};
  for (uint32_t k = 0; k < Rows; ++k)
    for (uint32_t x = 0; x < 256; ++x) table[k][x] = static_cast<uint8_t>(x * k / Divisor);
  return table;
}

// Bits 48-63 stay 0, so the fourth field has no weight in either a table or its inverse.
constexpr uint64_t ColourFields(uint32_t weight) {
  return uint64_t{weight} | uint64_t{weight} << 16 | uint64_t{weight} << 32;
}

constexpr uint32_t W1(uint32_t a) { return a == 0 ? 0 : a + 1; }

// A plain double loop, so that every compiler finishes it within its constant-evaluation budget.
constexpr std::array<uint8_t, 65536> TransparencyTable(bool opacitiesAdd) {
  std::array<uint8_t, 65536> table{};
  for (uint32_t td = 0; td < 256; ++td)
    for (uint32_t ts = 0; ts < 256; ++ts) {
      const uint32_t os = 255 - ts, od = 255 - td;
      // Works on opacities and inverts back at the end. For td = 100 and ts = 200 the opacities
      // are 155 and 55: adding gives 210, stored as 45, and subtracting gives 100, stored as 155.
      const uint32_t opacity = opacitiesAdd ? (os + od < 255 ? os + od : 255) : (od > os ? od - os : 0);
      table[td * 256 + ts] = static_cast<uint8_t>(255 - opacity);
    }
  return table;
}

}  // namespace

constinit const std::array<std::array<uint8_t, 256>, 256> AlphaScaleTable = ScaleTable<256, 255>();
constinit const std::array<std::array<uint8_t, 256>, 257> LevelScaleTable = ScaleTable<257, 256>();

constinit const std::array<uint64_t, 256> MmxAlphaWeights =
    Tabulate<uint64_t, 256>([](uint32_t a) { return ColourFields(W1(a)); });
constinit const std::array<uint64_t, 256> MmxAlphaWeightsInv =
    Tabulate<uint64_t, 256>([](uint32_t a) { return ColourFields(256 - W1(a)); });
constinit const std::array<uint64_t, 257> MmxLevelWeights =
    Tabulate<uint64_t, 257>([](uint32_t l) { return ColourFields(l); });
constinit const std::array<uint64_t, 257> MmxLevelWeightsInv =
    Tabulate<uint64_t, 257>([](uint32_t l) { return ColourFields(256 - l); });

constinit const std::array<uint8_t, 65536> AlphaAddTable = TransparencyTable(true);
constinit const std::array<uint8_t, 65536> AlphaSubtractTable = TransparencyTable(false);
// The offset of 256 lets a negative sum be an index: 200 gives 0, 300 gives 44, and 511 or more
// gives 255.
constinit const std::array<uint8_t, 768> RuleAlphaTable = Tabulate<uint8_t, 768>([](uint32_t i) {
  return std::clamp<int32_t>(static_cast<int32_t>(i) - 256, 0, 255);
});
