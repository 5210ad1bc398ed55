#pragma once
// Builds a 16-bit kernel table: modes 0..13 in each of the four rows, 14 and 15 empty.
#include <array>
#include <utility>

#include "dxdraw/kernels/blend_proc.h"

namespace blend16 {

constexpr uint32_t kModes16 = 14;

// Entry<Mode, Row>::kProc is the kernel of that table entry.
template <template <uint32_t, uint32_t> class Entry>
constexpr std::array<BlendProc, kBlendTableSize> MakeTable16() {
  std::array<BlendProc, kBlendTableSize> table{};
  [&]<size_t... I>(std::index_sequence<I...>) {
    ((table[BlendIndex(I % kModes16, I / kModes16)] = Entry<I % kModes16, I / kModes16>::kProc), ...);
  }(std::make_index_sequence<kModes16 * 4>());
  return table;
}

}  // namespace blend16
