#pragma once
// Four 32-bit pixels of a kernel at once on 16-bit lanes (two pixels per register): the same
// results as blend32_pixel.h, by arithmetic instead of table lookups.
#include <emmintrin.h>

#include <cstdint>

#include "dxdraw/kernels/blend32_setup.h"

namespace blend32::vec {

struct Constants {
  __m128i colorMask;  // four pixels
  __m128i level;      // the level in every 16-bit lane
  __m128i brightScale;
  __m128i brightLift;
};

inline Constants MakeConstants(const Setup& k) {
  return {_mm_set1_epi32(static_cast<int32_t>(k.colorMask)), _mm_set1_epi16(static_cast<int16_t>(k.level)),
          _mm_set1_epi16(static_cast<int16_t>(k.brightScale)),
          _mm_set1_epi16(static_cast<int16_t>(k.brightLift))};
}

inline __m128i Lanes(int16_t value) { return _mm_set1_epi16(value); }

// Copies one 16-bit lane of each pixel into all four of its lanes.
template <int Lane>
inline __m128i Spread(__m128i pixels) {
  constexpr int kPick = Lane * 0x55;
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, kPick), kPick);
}

inline __m128i Mul(__m128i a, __m128i b) { return _mm_mullo_epi16(a, b); }
inline __m128i Shr8(__m128i v) { return _mm_srli_epi16(v, 8); }

// floor(v / 255) for v up to 255 * 255.
inline __m128i Div255(__m128i v) { return Shr8(_mm_add_epi16(_mm_add_epi16(v, Lanes(1)), Shr8(v))); }
// floor(x * k / 255) and floor(x * l / 256).
inline __m128i A(__m128i k, __m128i x) { return Div255(Mul(k, x)); }
inline __m128i L(__m128i l, __m128i x) { return Shr8(Mul(l, x)); }
// x weighted by the opacity a over y, the plain way.
inline __m128i Mix(__m128i a, __m128i x, __m128i y) {
  return _mm_add_epi16(A(a, x), A(_mm_sub_epi16(Lanes(255), a), y));
}

// W1: 0 for 0, else a + 1.
inline __m128i W1(__m128i a) {
  return _mm_andnot_si128(_mm_cmpeq_epi16(a, _mm_setzero_si128()), _mm_add_epi16(a, Lanes(1)));
}
// (x * w + y * (256 - w)) >> 8, the vector way.
inline __m128i MixW(__m128i w, __m128i x, __m128i y) {
  return Shr8(_mm_add_epi16(Mul(x, w), Mul(y, _mm_sub_epi16(Lanes(256), w))));
}

// clamp(m + l - 256, 0, 255).
inline __m128i RuleWeight(__m128i m, __m128i l) {
  return _mm_min_epi16(_mm_subs_epu16(_mm_add_epi16(m, l), Lanes(256)), Lanes(255));
}

// The colour lanes of two pixels: S the masked source, D the destination, M the mask's blue byte
// spread over each pixel. The transparency lanes come out as anything; the caller replaces them.
template <Form F, uint32_t Mode, bool SourceAlpha>
inline __m128i Colour(__m128i S, __m128i D, __m128i M, const Constants& c) {
  const __m128i ts = Spread<3>(S), td = Spread<3>(D);
  const __m128i os = _mm_sub_epi16(Lanes(255), ts), od = _mm_sub_epi16(Lanes(255), td);
  const __m128i l = c.level;
  if constexpr (F == Form::Plain) {
    if constexpr (Mode == BlendCopy) {
      return SourceAlpha ? Mix(os, S, D) : S;
    } else if constexpr (Mode == BlendBrightness) {
      const __m128i v = _mm_add_epi16(L(c.brightScale, S), c.brightLift);
      return SourceAlpha ? Mix(os, v, D) : v;
    } else if constexpr (Mode == BlendLevel) {
      return SourceAlpha ? Mix(L(l, os), S, D)
                         : _mm_add_epi16(L(l, S), L(_mm_sub_epi16(Lanes(256), l), D));
    } else if constexpr (Mode == BlendAdd || Mode == BlendSubtract || Mode == BlendXor) {
      const __m128i v = SourceAlpha ? A(os, L(l, S)) : L(l, S);
      if constexpr (Mode == BlendAdd) return _mm_add_epi16(D, v);  // packing saturates at 255
      else if constexpr (Mode == BlendSubtract) return _mm_subs_epu16(D, v);
      else return _mm_xor_si128(D, v);
    } else if constexpr (Mode == BlendRule) {
      const __m128i a = RuleWeight(M, l);
      return Mix(SourceAlpha ? A(a, os) : a, S, D);
    } else {
      return Mix(SourceAlpha ? L(l, A(od, os)) : L(l, od), S, D);
    }
  } else {
    const __m128i copyWeight = _mm_sub_epi16(Lanes(256), W1(ts));  // the source's, from T_s
    if constexpr (Mode == BlendCopy) {
      return SourceAlpha ? MixW(copyWeight, S, D) : S;
    } else if constexpr (Mode == BlendBrightness) {
      const __m128i v = Shr8(_mm_add_epi16(Mul(S, c.brightScale), c.brightLift));
      return SourceAlpha ? MixW(copyWeight, v, D) : v;
    } else if constexpr (Mode == BlendLevel) {
      return MixW(SourceAlpha ? W1(L(l, os)) : l, S, D);
    } else if constexpr (Mode == BlendAdd || Mode == BlendSubtract || Mode == BlendXor) {
      const __m128i p = Mul(S, SourceAlpha ? W1(L(l, os)) : l);
      if constexpr (Mode == BlendAdd) return Shr8(_mm_adds_epu16(_mm_slli_epi16(D, 8), p));
      else if constexpr (Mode == BlendSubtract) return Shr8(_mm_subs_epu16(_mm_slli_epi16(D, 8), p));
      else return _mm_xor_si128(D, Shr8(p));
    } else if constexpr (Mode == BlendRule) {
      const __m128i a = RuleWeight(M, l);
      return MixW(W1(SourceAlpha ? Shr8(Mul(a, W1(os))) : a), S, D);
    } else {
      const __m128i w =
          SourceAlpha ? Shr8(Mul(L(l, os), _mm_sub_epi16(Lanes(256), W1(td)))) : L(l, od);
      return MixW(W1(w), S, D);
    }
  }
}

// The transparency bytes written by a destination-alpha row, from the raw source and destination.
template <uint32_t Mode, uint32_t Row>
inline __m128i Transparency(__m128i s, __m128i d) {
  const __m128i ones = _mm_set1_epi32(-1);
  if constexpr (Mode == BlendDest || Row == DestAlphaKeep) return d;
  else if constexpr (Row == DestAlphaFromSource) return s;
  // max(0, T_s + T_d - 255) and 255 - max(0, T_s - T_d).
  else if constexpr (Row == DestAlphaAdd) return _mm_subs_epu8(s, _mm_xor_si128(d, ones));
  else return _mm_xor_si128(_mm_subs_epu8(s, d), ones);
}

template <Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha>
inline void Quad(uint8_t* dest, const uint8_t* source, const uint8_t* mask, const Constants& c) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
  const __m128i s = _mm_and_si128(raw, c.colorMask);
  __m128i mLow = zero, mHigh = zero;
  if constexpr (Mode == BlendRule) {
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask));
    mLow = Spread<0>(_mm_unpacklo_epi8(m, zero));
    mHigh = Spread<0>(_mm_unpackhi_epi8(m, zero));
  }
  const __m128i low = Colour<F, Mode, SourceAlpha>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mLow, c);
  const __m128i high = Colour<F, Mode, SourceAlpha>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mHigh, c);
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
  const __m128i out = _mm_or_si128(_mm_andnot_si128(alphaBytes, _mm_packus_epi16(low, high)),
                                   _mm_and_si128(alphaBytes, Transparency<Mode, Row>(raw, d)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), out);
}

}  // namespace blend32::vec
