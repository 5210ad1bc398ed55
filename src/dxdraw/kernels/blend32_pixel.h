#pragma once
// One 32-bit pixel of a kernel, by table lookups: the plain form exactly, and the vector form's
// 1/256 arithmetic for the pixels that do not fill a vector.
#include <cstdint>

#include "dxdraw/kernels/blend32_setup.h"
#include "dxdraw/kernels/lookup_tables.h"

namespace blend32 {

inline uint32_t A(uint32_t k, uint32_t x) { return AlphaScaleTable[k][x]; }
inline uint32_t L(uint32_t l, uint32_t x) { return LevelScaleTable[l][x]; }
inline uint32_t W1(uint32_t a) { return WeightOf(MmxAlphaWeights[a]); }
inline uint32_t W2(uint32_t a) { return WeightOf(MmxAlphaWeightsInv[a]); }

// The new blue, green and red (bits 0-23) from a masked source pixel s, the destination d and the
// mask pixel m; the transparency bytes of s and d are theirs.
template <Form F, uint32_t Mode, bool SourceAlpha>
uint32_t PixelColour(uint32_t s, uint32_t d, uint32_t m, const Setup& k) {
  const uint32_t ts = s >> 24, td = d >> 24;
  const uint32_t os = 255 - ts, od = 255 - td;
  const uint32_t l = k.level;
  // The weight of the source where a mode mixes: an opacity (plain) or a 1/256 weight (vector).
  uint32_t a = 0;
  if constexpr (Mode == BlendRule) {
    a = F == Form::Plain ? std::clamp<int32_t>(static_cast<int32_t>((m & 0xFF) + l) - 256, 0, 255)
                         : RuleAlphaTable[(m & 0xFF) + l];
    if constexpr (SourceAlpha) a = F == Form::Plain ? A(a, os) : (a * W1(os)) >> 8;
  } else if constexpr (Mode == BlendDest) {
    if constexpr (!SourceAlpha) a = L(l, od);
    else a = F == Form::Plain ? L(l, A(od, os)) : (L(l, os) * W2(td)) >> 8;
  } else if constexpr (SourceAlpha) {
    // The plain form weighs by the opacity itself except in the level blend; the vector form
    // scales the opacity by the level in every mode but the copy-type ones.
    constexpr bool scaled =
        Mode == BlendLevel || (F == Form::Mmx && Mode != BlendCopy && Mode != BlendBrightness);
    a = scaled ? L(l, os) : os;
  }
  const uint32_t wS = F == Form::Plain ? a : W1(a);  // vector weights of source and destination
  const uint32_t wD = 256 - wS;
  const uint32_t wCopyS = W2(ts), wCopyD = W1(ts);  // copy-type vector weights, from T_s

  uint32_t out = 0;
  for (uint32_t shift = 0; shift < 24; shift += 8) {
    const uint32_t S = (s >> shift) & 0xFF, D = (d >> shift) & 0xFF;
    uint32_t c = 0;
    if constexpr (F == Form::Plain) {
      const auto mix = [](uint32_t w, uint32_t x, uint32_t y) { return A(w, x) + A(255 - w, y); };
      if constexpr (Mode == BlendCopy) {
        c = SourceAlpha ? mix(a, S, D) : S;
      } else if constexpr (Mode == BlendBrightness) {
        const uint32_t v = L(k.brightScale, S) + k.brightLift;
        c = SourceAlpha ? mix(a, v, D) : v;
      } else if constexpr (Mode == BlendLevel) {
        c = SourceAlpha ? mix(a, S, D) : L(l, S) + L(256 - l, D);
      } else if constexpr (Mode == BlendAdd || Mode == BlendSubtract || Mode == BlendXor) {
        const uint32_t v = SourceAlpha ? A(a, L(l, S)) : L(l, S);
        if constexpr (Mode == BlendAdd) c = std::min<uint32_t>(255, D + v);
        else if constexpr (Mode == BlendSubtract) c = D > v ? D - v : 0;
        else c = D ^ v;
      } else {
        c = mix(a, S, D);
      }
    } else {
      if constexpr (Mode == BlendCopy) {
        c = SourceAlpha ? (S * wCopyS + D * wCopyD) >> 8 : S;
      } else if constexpr (Mode == BlendBrightness) {
        const uint32_t v = (S * k.brightScale + k.brightLift) >> 8;
        c = SourceAlpha ? (v * wCopyS + D * wCopyD) >> 8 : v;
      } else if constexpr (Mode == BlendLevel) {
        c = SourceAlpha ? (S * wS + D * wD) >> 8
                        : (S * WeightOf(MmxLevelWeights[l]) + D * WeightOf(MmxLevelWeightsInv[l])) >> 8;
      } else if constexpr (Mode == BlendAdd || Mode == BlendSubtract || Mode == BlendXor) {
        const uint32_t w = SourceAlpha ? wS : WeightOf(MmxLevelWeights[l]);
        if constexpr (Mode == BlendAdd) c = std::min<uint32_t>(65535, 256 * D + S * w) >> 8;
        else if constexpr (Mode == BlendSubtract) c = 256 * D > S * w ? (256 * D - S * w) >> 8 : 0;
        else c = D ^ ((S * w) >> 8);
      } else {
        c = (S * wS + D * wD) >> 8;
      }
    }
    out |= c << shift;
  }
  return out;
}

// The transparency byte written by a destination-alpha row.
template <uint32_t Mode, uint32_t Row>
uint32_t PixelTransparency(uint32_t ts, uint32_t td) {
  if constexpr (Mode == BlendDest || Row == DestAlphaKeep) return td;
  else if constexpr (Row == DestAlphaFromSource) return ts;
  else if constexpr (Row == DestAlphaAdd) return AlphaAddTable[td * 256 + ts];
  else return AlphaSubtractTable[td * 256 + ts];
}

}  // namespace blend32
