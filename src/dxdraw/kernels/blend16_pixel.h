#pragma once
// One 16-bit pixel of a kernel by the tables: the whole plain form, and the pixels of a vector
// form's row that do not fill a group of four.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dxdraw/kernels/blend16_tables.h"
#include "dxdraw/kernels/blend_params.h"

namespace blend16 {

// The loop variants, by the equality of flags & 0xFF0000 with these values.
enum Variant : uint32_t {
  kSkipNothing = 0,
  kSkipFlagged = 0x10000,         // source pixels with bit 15 set
  kSkipKey = 0x40000,             // source colours equal to the key
  kSkipFlaggedOrKey = 0x50000,
};

constexpr uint16_t kFlag = 0x8000;
constexpr uint16_t kColour = 0x7FFF;

// The companion of the vector brightness kernels above level 32: the source mixed with white at
// the source weight 64 - l, its setup's slice being MixTable16[64 - l]. Not a table entry; it
// takes the unused mode number 14 inside the kernels.
constexpr uint32_t kTowardWhite = 14;

// The top of each mode's level domain; levels are clamped to 0..top at a kernel's entry.
constexpr int32_t MaxLevel16(uint32_t mode) {
  switch (mode) {
    case BlendBrightness:
    case BlendAdd:
    case BlendBrightAdd:
    case BlendRule:  // 64 and above all give the source
      return 64;
    default:
      return 32;
  }
}

// What a kernel reads from the block once per call.
struct Setup16 {
  int32_t level;                   // inside the mode's domain
  const LevelSlice16* slice;       // the mode's table at the level (BlendRule: none)
  const LevelSlice16* brightSlice; // AddTable16 at the level: unflagged pixels of the bright modes
  uint16_t key;                    // colorKey & 0x7FFF
  uint16_t destKey;                // destKey & 0x7FFF
  uint16_t mask[2];                // BlendAndMask: the first and second pixel of each pair
  uint16_t ruleXor[4];             // one per pixel of a group of four; the first for single pixels
};

inline Setup16 MakeSetup16(uint32_t mode, const BlendParams& params) {
  Setup16 k{};
  k.level = std::clamp(BlendLevelOf(params), 0, MaxLevel16(mode));
  const auto l = static_cast<size_t>(k.level);
  switch (mode) {
    case BlendBrightness:
    case BlendAdd:
    case BlendBrightAdd:
      k.slice = &AddTable16[l];
      break;
    case BlendSubtract:
    case BlendBrightSubtract:
      k.slice = &SubtractTable16[l];
      break;
    case BlendRule:  // a slice of its own for every pixel
      k.slice = nullptr;
      break;
    default:
      k.slice = &MixTable16[l];
      break;
  }
  k.brightSlice = &AddTable16[l];
  k.key = static_cast<uint16_t>(params.colorKey & kColour);
  k.destKey = static_cast<uint16_t>(params.destKey & kColour);
  k.mask[0] = static_cast<uint16_t>(params.colorMask);
  k.mask[1] = static_cast<uint16_t>(params.colorMask | params.colorMask >> 16);
  for (int i = 0; i < 4; ++i) k.ruleXor[i] = static_cast<uint16_t>(params.ruleXor[i / 2] >> (16 * (i % 2)));
  return k;
}

// The loop a call runs: the bright modes know only the key variant, the translucent mode none.
template <uint32_t Mode>
constexpr Variant VariantOf(uint32_t flags) {
  const uint32_t v = flags & 0xFF0000;
  if constexpr (Mode == BlendTranslucent) return kSkipNothing;
  if constexpr (Mode == BlendBrightAdd || Mode == BlendBrightSubtract) return v == kSkipKey ? kSkipKey : kSkipNothing;
  return v == kSkipFlaggedOrKey || v == kSkipKey || v == kSkipFlagged ? static_cast<Variant>(v) : kSkipNothing;
}

inline bool Flagged(uint16_t p) { return (p & kFlag) != 0; }
// All ones for a flagged pixel, else 0.
inline uint16_t FlagMask(uint16_t p) { return static_cast<uint16_t>(0 - (p >> 15)); }

// a, or b where pick is 1, without a branch: the flags of random pixels defeat prediction.
inline const LevelSlice16& Pick(const LevelSlice16& a, const LevelSlice16& b, uint32_t pick) {
  const auto pa = reinterpret_cast<uintptr_t>(&a), pb = reinterpret_cast<uintptr_t>(&b);
  return *reinterpret_cast<const LevelSlice16*>(pa + ((pb - pa) & (0 - uintptr_t{pick})));
}

// Whether the pixel is left untouched: by the loop variant, or by the translucent mode's own key.
template <uint32_t Mode, Variant V>
bool Skips(uint16_t s, const Setup16& k) {
  if constexpr (Mode == BlendTranslucent) return s == k.key;  // the key has no flag
  if constexpr (V == kSkipFlagged || V == kSkipFlaggedOrKey)
    if (Flagged(s)) return true;
  if constexpr (V == kSkipKey || V == kSkipFlaggedOrKey)
    if ((s & kColour) == k.key) return true;
  return false;
}

// Bit 15 that a destination-alpha row writes, from the (masked) source word and the old pixel.
template <uint32_t Row>
uint16_t RowFlag(uint16_t source, uint16_t dest) {
  if constexpr (Row == DestAlphaFromSource) return source & kFlag;
  else if constexpr (Row == DestAlphaAdd) return 0;
  else if constexpr (Row == DestAlphaSubtract) return kFlag;
  else return ~dest & kFlag;
}

// The rule weight of a mask pixel: its blue channel, 0 or raised by one, plus the level, less 32.
inline const LevelSlice16& RuleSlice(uint16_t m, uint16_t ruleXor, int32_t level) {
  int32_t a = (m ^ ruleXor) & 31;
  if (a != 0) ++a;
  return MixTable16[static_cast<size_t>(std::clamp(a + level - 32, 0, 32))];
}

// The new colour (bits 0-14) of a drawn pixel; BlendAndMask gives the masked source word whole.
// Where a flag picks between the source and a level mix, the full mix level (the source itself)
// or a destination of 0 stands in, so that the pixel takes one lookup and no branch.
template <uint32_t Mode>
uint16_t Colour(uint16_t s, uint16_t d, uint16_t m, uint16_t andMask, const Setup16& k) {
  const uint16_t S = s & kColour, D = d & kColour;
  const LevelSlice16& full = MixTable16[32];
  if constexpr (Mode == BlendCopy) return S;
  else if constexpr (Mode == BlendBrightness) return LevelLookup16(*k.slice, s, 0);
  else if constexpr (Mode == kTowardWhite) return LevelLookup16(*k.slice, s, kColour);
  else if constexpr (Mode == BlendLevel || Mode == BlendAdd || Mode == BlendSubtract)
    return LevelLookup16(*k.slice, s, D);
  else if constexpr (Mode == BlendRule) return LevelLookup16(RuleSlice(m, k.ruleXor[0], k.level), s, D);
  else if constexpr (Mode == BlendRuleCut) return ((m ^ k.ruleXor[0]) & 31) < k.level ? S : D;
  else if constexpr (Mode == BlendBrightAdd || Mode == BlendBrightSubtract)
    return LevelLookup16(Pick(*k.brightSlice, *k.slice, s >> 15), s, D & FlagMask(s));
  else if constexpr (Mode == BlendTranslucent) return LevelLookup16(Pick(full, *k.slice, s >> 15), s, D);
  else if constexpr (Mode == BlendXor) return S ^ D;
  else if constexpr (Mode == BlendDest) return LevelLookup16(Pick(*k.slice, full, d >> 15), s, D);
  else if constexpr (Mode == BlendDestKey) return D != k.destKey ? S : LevelLookup16(*k.slice, s, D);
  else return s & andMask;  // BlendAndMask
}

inline uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

inline void Store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Pixels from..width - 1 of one row. BlendAndMask's pairs of the loop that skips nothing take the
// second mask for odd columns.
template <uint32_t Mode, uint32_t Row, Variant V>
void PixelRun(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t from, int32_t width,
              const Setup16& k) {
  for (int32_t x = from; x < width; ++x) {
    const uint16_t s = Load16(source + 2 * x);
    if (Skips<Mode, V>(s, k)) continue;
    const uint16_t d = Load16(dest + 2 * x);
    const uint16_t m = Mode == BlendRule || Mode == BlendRuleCut ? Load16(mask + 2 * x) : 0;
    const uint16_t andMask = k.mask[V == kSkipNothing ? x & 1 : 0];
    const uint16_t c = Colour<Mode>(s, d, m, andMask, k);
    // The masked word decides the flag of a row-0 BlendAndMask.
    const uint16_t colour = Mode == BlendAndMask ? c & kColour : c;
    Store16(dest + 2 * x, static_cast<uint16_t>(colour | RowFlag<Row>(Mode == BlendAndMask ? c : s, d)));
  }
}

}  // namespace blend16
