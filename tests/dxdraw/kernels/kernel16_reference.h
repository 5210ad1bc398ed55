#pragma once
// The 16-bit blend rules written out from their formulas, channel by channel with plain division
// (no lookup table), as the reference the 16-bit kernels are measured against.
#include <algorithm>
#include <cstdint>

#include "dxdraw/kernels/blend_params.h"

namespace reference16 {

enum class Form { Plain, Mmx };

struct Inputs {
  uint32_t mode;
  uint32_t row;
  uint32_t variant;  // flags & 0xFF0000 as given
  int32_t level;     // inside the mode's domain
  uint32_t colorKey;
  uint32_t destKey;
  uint32_t colorMask;
  uint32_t ruleXor[2];
};

inline int Mix(int l, int s, int d) { return (d * (32 - l) + s * l) / 32; }
inline int Add(int l, int s, int d) {
  return l <= 32 ? std::min(31, d + s * l / 32) : (s * (64 - l) + 31 * (l - 32)) / 32;
}
inline int Subtract(int l, int s, int d) { return std::max(0, d - (s * l + 31) / 32); }

// A channel rule applied to blue, green and red.
template <class Rule>
uint16_t Channels(uint16_t s, uint16_t d, Rule rule) {
  uint16_t out = 0;
  for (int shift = 0; shift < 15; shift += 5)
    out |= static_cast<uint16_t>(rule((s >> shift) & 31, (d >> shift) & 31) << shift);
  return out;
}

inline bool Flagged(uint16_t p) { return (p & 0x8000) != 0; }

// Which pixels the loop of a call leaves alone.
inline bool Skipped(const Inputs& in, uint16_t s) {
  const uint16_t key = in.colorKey & 0x7FFF;
  if (in.mode == BlendTranslucent) return !Flagged(s) && s == key;
  uint32_t v = in.variant;
  if (in.mode == BlendBrightAdd || in.mode == BlendBrightSubtract) v = v == 0x40000 ? v : 0;
  const bool flagTest = v == 0x50000 || v == 0x10000, keyTest = v == 0x50000 || v == 0x40000;
  return (flagTest && Flagged(s)) || (keyTest && (s & 0x7FFF) == key);
}

// The new destination word of pixel x of a row of `width` pixels (the old word when skipped). The
// vector form takes its rule inversion per pixel of a group of four and pairs its AND masks in
// every loop; the pixels after the last group follow the plain form.
inline uint16_t Pixel(Form form, const Inputs& in, uint16_t s, uint16_t d, uint16_t m, int x, int width) {
  if (Skipped(in, s)) return d;
  const bool inGroup = form == Form::Mmx && x < (width & ~3);
  const int l = in.level;
  const uint16_t S = s & 0x7FFF, D = d & 0x7FFF;
  const auto mix = [&](int w) { return Channels(s, d, [&](int cs, int cd) { return Mix(w, cs, cd); }); };
  const auto add = [&](uint16_t dest) { return Channels(s, dest, [&](int cs, int cd) { return Add(l, cs, cd); }); };
  const auto ruleXor = static_cast<uint16_t>(in.ruleXor[inGroup ? (x & 3) / 2 : 0] >> (inGroup && (x & 1) ? 16 : 0));
  uint16_t colour = 0, flagSource = s;
  switch (in.mode) {
    case BlendCopy: colour = S; break;
    case BlendBrightness: colour = add(0); break;
    case BlendLevel: colour = mix(l); break;
    case BlendAdd: colour = add(d); break;
    case BlendSubtract: colour = Channels(s, d, [&](int cs, int cd) { return Subtract(l, cs, cd); }); break;
    case BlendRule: {
      int a = (m ^ ruleXor) & 31;
      if (a) ++a;
      colour = mix(std::clamp(a + l - 32, 0, 32));
      break;
    }
    case BlendRuleCut: colour = ((m ^ ruleXor) & 31) < l ? S : D; break;
    case BlendBrightAdd: colour = add(Flagged(s) ? d : 0); break;
    case BlendBrightSubtract:
      colour = Flagged(s) ? Channels(s, d, [&](int cs, int cd) { return Subtract(l, cs, cd); }) : add(0);
      break;
    case BlendTranslucent: colour = Flagged(s) ? mix(l) : S; break;
    case BlendXor: colour = S ^ D; break;
    case BlendDest: colour = Flagged(d) ? S : mix(l); break;
    case BlendDestKey: colour = D != (in.destKey & 0x7FFF) ? S : mix(l); break;
    default: {  // BlendAndMask
      const bool pairs = inGroup || (in.variant != 0x50000 && in.variant != 0x40000 && in.variant != 0x10000);
      const uint32_t mask = pairs && (x & 1) ? in.colorMask | in.colorMask >> 16 : in.colorMask;
      flagSource = s & mask;
      colour = flagSource & 0x7FFF;
      break;
    }
  }
  switch (in.row) {
    case DestAlphaFromSource: return static_cast<uint16_t>(colour | (flagSource & 0x8000));
    case DestAlphaAdd: return colour;
    case DestAlphaSubtract: return static_cast<uint16_t>(colour | 0x8000);
    default: return static_cast<uint16_t>(colour | (~d & 0x8000));
  }
}

}  // namespace reference16
