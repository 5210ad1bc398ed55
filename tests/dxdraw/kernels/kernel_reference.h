/*
 * Works out the destination pixel a blend should leave: Pixel splits its inputs into bytes, runs
 * the three colour channels through PlainChannel or MmxChannel, and takes the top byte from
 * Transparency. That byte counts transparency, so 0 is opaque and the formulas mostly use its
 * complement. The plain form truncates each product separately, while the other usually adds the
 * products first and shifts once, so the two can differ by a rounding step.
 */
#pragma once
// The 32-bit blend formulas written out channel by channel with plain division, one function per
// form, as the reference the kernels are measured against.
#include <algorithm>
#include <cstdint>

#include "dxdraw/kernels/blend_params.h"

namespace reference {

enum class Form { Plain, Mmx };

struct Inputs {
  uint32_t mode;
  uint32_t row;
  bool sourceAlpha;
  bool colorKey;
  uint32_t colorMask;
  int32_t level;
};

inline int32_t A(int32_t k, int32_t x) { return x * k / 255; }
inline int32_t L(int32_t l, int32_t x) { return x * l / 256; }
inline int32_t Mix(int32_t a, int32_t x, int32_t d) { return A(a, x) + A(255 - a, d); }
// Stretches 0..255 to 0..256 so that a shift by 8 is exact at both ends: weight 255 becomes 256
// and gives x back unchanged.
inline int32_t W1(int32_t a) { return a == 0 ? 0 : a + 1; }
inline int32_t W2(int32_t a) { return 256 - W1(a); }

// Levels up to 256 fade toward black, higher ones toward white, reaching 255 at 512. For x = 101
// and l = 384 this gives 50 + 127 = 177, while BrightMmx, shifting the sum once, gives 178.
inline int32_t Bright(int32_t l, int32_t x) { return l <= 256 ? L(l, x) : L(512 - l, x) + L(l - 256, 255); }
inline int32_t BrightMmx(int32_t l, int32_t x) {
  return l <= 256 ? (x * l) >> 8 : (x * (512 - l) + 255 * (l - 256)) >> 8;
}

inline int32_t PlainChannel(const Inputs& in, int32_t S, int32_t d, int32_t ts, int32_t td, int32_t m) {
  const int32_t os = 255 - ts, od = 255 - td, l = in.level;
  const bool sa = in.sourceAlpha;
  switch (in.mode) {
    case BlendCopy:
      return sa ? Mix(os, S, d) : S;
    case BlendLevel:
      if (l <= 256) return sa ? Mix(L(l, os), S, d) : L(l, S) + L(256 - l, d);
      [[fallthrough]];
    case BlendBrightness:
      return sa ? Mix(os, Bright(l, S), d) : Bright(l, S);
    case BlendAdd:
      return std::min(255, d + (sa ? A(os, L(l, S)) : L(l, S)));
    case BlendSubtract:
      return std::max(0, d - (sa ? A(os, L(l, S)) : L(l, S)));
    case BlendRule: {
      // At level 256 the mask byte is itself the weight; level 128 turns a mask of 200 into 72.
      const int32_t a = std::clamp(m + l - 256, 0, 255);
      return Mix(sa ? A(a, os) : a, S, d);
    }
    case BlendXor:
      return d ^ (sa ? A(os, L(l, S)) : L(l, S));
    default:  // BlendDest
      return Mix(sa ? L(l, A(od, os)) : L(l, od), S, d);
  }
}

inline int32_t MmxChannel(const Inputs& in, int32_t S, int32_t d, int32_t ts, int32_t td, int32_t m) {
  const int32_t os = 255 - ts, l = in.level;
  const bool sa = in.sourceAlpha;
  const auto mixW = [&](int32_t a) { return (S * W1(a) + d * W2(a)) >> 8; };
  switch (in.mode) {
    case BlendCopy:
      // The extra 1 goes to the transparency here, not to the opacity as in mixW: for ts = 127 the
      // source weighs 128, where W1(os) would give 129.
      return sa ? (S * W2(ts) + d * W1(ts)) >> 8 : S;
    case BlendLevel:
      if (l <= 256) return sa ? mixW(L(l, os)) : (S * l + d * (256 - l)) >> 8;
      [[fallthrough]];
    case BlendBrightness: {
      const int32_t v = BrightMmx(l, S);
      return sa ? (v * W2(ts) + d * W1(ts)) >> 8 : v;
    }
    case BlendAdd:
      return std::min(255, d + ((S * (sa ? W1(L(l, os)) : l)) >> 8));
    case BlendSubtract:
      // A single shift after the subtraction rounds the difference down: without source alpha, d =
      // 10, S = 3 and l = 128 give 8, against 9 in PlainChannel.
      return std::max(0, 256 * d - S * (sa ? W1(L(l, os)) : l)) >> 8;
    case BlendXor:
      return d ^ ((S * (sa ? W1(L(l, os)) : l)) >> 8);
    case BlendRule: {
      const int32_t a = std::min(255, std::max(0, m + l - 256));
      return mixW(sa ? (a * W1(os)) >> 8 : a);
    }
    default:  // BlendDest
      return mixW(sa ? (L(l, os) * W2(td)) >> 8 : L(l, 255 - td));
  }
}

inline int32_t Transparency(const Inputs& in, int32_t ts, int32_t td) {
  const int32_t os = 255 - ts, od = 255 - td;
  if (in.mode == BlendDest) return td;
  switch (in.row) {
    case DestAlphaFromSource:
      return ts;
    case DestAlphaAdd:
      return 255 - std::min(255, os + od);
    case DestAlphaSubtract:
      return 255 - std::max(0, od - os);
    default:
      return td;
  }
}

// The new destination pixel; m is the mask pixel (its blue byte counts).
inline uint32_t Pixel(Form form, const Inputs& in, uint32_t s, uint32_t d, uint32_t m) {
  const bool masks = form == Form::Mmx || in.colorKey || in.mode == BlendRule;
  // Both are read from the unmasked pixels, so colorMask cannot alter the alpha.
  const int32_t ts = static_cast<int32_t>(s >> 24), td = static_cast<int32_t>(d >> 24);
  uint32_t out = static_cast<uint32_t>(Transparency(in, ts, td)) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const int32_t S = static_cast<int32_t>(((masks ? s & in.colorMask : s) >> shift) & 0xFF);
    const int32_t D = static_cast<int32_t>((d >> shift) & 0xFF);
    const int32_t M = static_cast<int32_t>(m & 0xFF);
    const int32_t c = form == Form::Plain ? PlainChannel(in, S, D, ts, td, M) : MmxChannel(in, S, D, ts, td, M);
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

}  // namespace reference
