#pragma once
// The chunk loops of blend32_span.h for one vector width, on the compiler's generic vectors with
// the processor's instructions where the generic operators have none. Each build includes this
// once; all of it has internal linkage, so builds for different processors never share code.
//
// A chunk splits its pixels into two 16-bit lanes each: "lo" holds blue and red, "hi" green and T.
// Per-pixel weights are spread over both lanes of their pixel, so one operation serves two
// channels; the transparency byte is computed apart and replaces whatever its lane produced.
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dxdraw/kernels/blend32_span.h"
#include "dxdraw/kernels/blend_params.h"

namespace blend32 {
namespace {

template <int Bytes>
struct Lanes {
  typedef uint16_t U16 __attribute__((vector_size(Bytes)));
  typedef uint32_t U32 __attribute__((vector_size(Bytes)));
};

constexpr uint16_t k1 = 1, k255 = 255, k256 = 256;

template <class V>
V LoadLanes(const uint8_t* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The same bits seen as lanes of another width.
template <class To, class From>
To Relane(From v) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &v, sizeof to);
  return to;
}

// Runs a 128- or 256-bit instruction on generic vectors of its size.
template <class V, class Op128, class Op256>
V Native(V a, V b, Op128 op128, Op256 op256) {
  if constexpr (sizeof(V) == 32) return Relane<V>(op256(Relane<__m256i>(a), Relane<__m256i>(b)));
  else return Relane<V>(op128(Relane<__m128i>(a), Relane<__m128i>(b)));
}

// max(0, a - b) on 16-bit lanes and on bytes; min(255, a + b) on bytes; min(a, b) for lanes
// below 32768; (a * b) >> 16.
template <class V>
V SubSat16(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_subs_epu16(x, y); },
                [](auto x, auto y) { return _mm256_subs_epu16(x, y); });
}
template <class V>
V SubSat8(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_subs_epu8(x, y); },
                [](auto x, auto y) { return _mm256_subs_epu8(x, y); });
}
template <class V>
V AddSat8(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_adds_epu8(x, y); },
                [](auto x, auto y) { return _mm256_adds_epu8(x, y); });
}
template <class V>
V Min16(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_min_epi16(x, y); },
                [](auto x, auto y) { return _mm256_min_epi16(x, y); });
}
template <class V>
V MulHi16(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_mulhi_epu16(x, y); },
                [](auto x, auto y) { return _mm256_mulhi_epu16(x, y); });
}

// Bytes `Low` and `High` of each 32-bit lane into the low bytes of its two 16-bit lanes.
template <class U16, int Low, int High, class U32>
U16 Pick(U32 v) {
#if defined(__SSSE3__)
  // Each byte's index within its 128-bit half; 0x80 gives 0.
  U32 pick{};
  for (int k = 0; k < static_cast<int>(sizeof(U32) / 4); ++k)
    pick[k] = 0x80008000u | static_cast<uint32_t>(4 * (k % 4) + High) << 16 | static_cast<uint32_t>(4 * (k % 4) + Low);
  return Native(Relane<U16>(v), Relane<U16>(pick), [](__m128i x, __m128i y) { return _mm_shuffle_epi8(x, y); },
                [](auto x, auto y) { return _mm256_shuffle_epi8(x, y); });
#else
  return Relane<U16>(((v >> (8 * Low)) & 0xFFu) | ((v >> (8 * High)) & 0xFFu) << 16);
#endif
}

template <int Bytes>
struct Splats {
  using U16 = typename Lanes<Bytes>::U16;
  using U32 = typename Lanes<Bytes>::U32;
  U16 level, levelInv, scale, lift;
  U32 colorMask;
  // The rule weight clamp(m + l - 256, 0, 255) is m raised by ruleUp and lowered by ruleDown,
  // saturating; neither needs more than 255.
  U32 ruleUp, ruleDown;

  explicit Splats(const Setup& k)
      : level(U16{} + static_cast<uint16_t>(k.level)),
        levelInv(U16{} + static_cast<uint16_t>(256 - k.level)),
        scale(U16{} + static_cast<uint16_t>(k.brightScale)),
        lift(U16{} + static_cast<uint16_t>(k.brightLift)),
        colorMask(U32{} + k.colorMask),
        ruleUp(U32{} + (k.level > 256 ? std::min(k.level - 256, 255u) * 0x01010101u : 0u)),
        ruleDown(U32{} + (k.level < 256 ? std::min(256 - k.level, 255u) * 0x01010101u : 0u)) {}
};

// The colour arithmetic of one form and mode, with the weights of the chunk's pixels.
template <int Bytes, Form F, uint32_t Mode, bool SourceAlpha>
struct Colour {
  using U16 = typename Lanes<Bytes>::U16;

  // floor(v / 255) for any 16-bit v; floor(x * k / 255); floor(x * l / 256).
  static U16 Div255(U16 v) { return MulHi16(v, U16{} + uint16_t{0x8081}) >> 7; }
  static U16 A(U16 k, U16 x) { return Div255(k * x); }
  static U16 L(U16 l, U16 x) { return (l * x) >> 8; }
  static U16 W1(U16 a) { return a + Min16(a, U16{} + k1); }
  static U16 Min255(U16 v) { return Min16(v, U16{} + k255); }

  const Splats<Bytes>& c;
  U16 w;     // the source's weight: an opacity (plain) or a 1/256 step (vector form)
  U16 wInv;  // 255 - w (plain) or 256 - w (vector form)

  // ts and td are the pixels' transparencies, rule their rule weights (BlendRule only).
  Colour(U16 ts, U16 td, U16 rule, const Splats<Bytes>& splats) : c(splats), w(), wInv() {
    const U16 os = k255 - ts, od = k255 - td, l = c.level;
    if constexpr (F == Form::Plain) {
      if constexpr (Mode == BlendRule) {
        w = SourceAlpha ? A(rule, os) : rule;
      } else if constexpr (Mode == BlendDest) {
        w = SourceAlpha ? L(l, A(od, os)) : L(l, od);
      } else if constexpr (Mode == BlendLevel) {
        w = L(l, os);
      } else {
        w = os;
      }
      wInv = k255 - w;
    } else {
      if constexpr (Mode == BlendRule) {
        w = W1(SourceAlpha ? (rule * W1(os)) >> 8 : rule);
      } else if constexpr (Mode == BlendDest) {
        w = W1(SourceAlpha ? (L(l, os) * (k256 - W1(td))) >> 8 : L(l, od));
      } else if constexpr (Mode == BlendCopy || Mode == BlendBrightness) {
        w = k256 - W1(ts);
      } else {
        w = SourceAlpha ? W1(L(l, os)) : l;
      }
      wInv = k256 - w;
    }
  }

  U16 Mix(U16 x, U16 y) const {
    if constexpr (F == Form::Plain) return A(w, x) + A(wInv, y);
    else return (x * w + y * wInv) >> 8;
  }

  // The result already in bits 8-15 of each lane, where the green channel goes; the vector form's
  // mixes give it before their shift.
  U16 Placed(U16 S, U16 D) const {
    if constexpr (F == Form::Mmx && Mode == BlendBrightness && SourceAlpha)
      return ((S * c.scale + c.lift) >> 8) * w + D * wInv;
    else if constexpr (F == Form::Mmx && Mode != BlendBrightness && Mode != BlendAdd && Mode != BlendSubtract &&
                       Mode != BlendXor)
      return S * w + D * wInv;
    else
      return (*this)(S, D) << 8;
  }

  U16 operator()(U16 S, U16 D) const {
    const U16 l = c.level;
    if constexpr (Mode == BlendBrightness) {
      const U16 v = F == Form::Plain ? L(c.scale, S) + c.lift : (S * c.scale + c.lift) >> 8;
      return SourceAlpha ? Mix(v, D) : v;
    } else if constexpr (Mode == BlendLevel && F == Form::Plain && !SourceAlpha) {
      return L(l, S) + L(c.levelInv, D);
    } else if constexpr (Mode == BlendAdd || Mode == BlendSubtract || Mode == BlendXor) {
      if constexpr (F == Form::Plain) {
        const U16 v = SourceAlpha ? A(w, L(l, S)) : L(l, S);
        if constexpr (Mode == BlendAdd) return Min255(D + v);
        else if constexpr (Mode == BlendSubtract) return SubSat16(D, v);
        else return D ^ v;
      } else {
        // The destination weighs 256 and the sum saturates before the shift.
        const U16 p = S * w;
        if constexpr (Mode == BlendAdd) return Min255(D + (p >> 8));
        else if constexpr (Mode == BlendSubtract) return SubSat16(D << 8, p) >> 8;
        else return D ^ (p >> 8);
      }
    } else {
      return Mix(S, D);
    }
  }
};

template <int Bytes, Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha>
inline void Chunk(uint8_t* dest, const uint8_t* source, const uint8_t* mask, const Splats<Bytes>& c) {
  using U16 = typename Lanes<Bytes>::U16;
  using U32 = typename Lanes<Bytes>::U32;
  const U32 raw = LoadLanes<U32>(source), d = LoadLanes<U32>(dest);
  const U32 s = raw & c.colorMask;
  U32 colour = s & 0x00FFFFFFu;
  if constexpr (Mode != BlendCopy || SourceAlpha) {
    U16 rule{};
    if constexpr (Mode == BlendRule)
      rule = Pick<U16, 0, 0>(SubSat8(AddSat8(LoadLanes<U32>(mask), c.ruleUp), c.ruleDown));
    const Colour<Bytes, F, Mode, SourceAlpha> blend(Pick<U16, 3, 3>(raw), Pick<U16, 3, 3>(d), rule, c);
    const U16 lo = blend(Relane<U16>(s & 0x00FF00FFu), Relane<U16>(d & 0x00FF00FFu));
    const U16 hi = blend.Placed(Pick<U16, 1, 3>(s), Pick<U16, 1, 3>(d));
    colour = Relane<U32>(lo) | (Relane<U32>(hi) & 0x0000FF00u);
  }
  U32 t;  // the new transparency, in the top byte
  if constexpr (Mode == BlendDest || Row == DestAlphaKeep) t = d;
  else if constexpr (Row == DestAlphaFromSource) t = raw;
  else if constexpr (Row == DestAlphaAdd) t = SubSat8(raw, ~d);  // max(0, T_s + T_d - 255)
  else t = ~SubSat8(raw, d);                                      // 255 - max(0, T_s - T_d)
  const U32 out = colour | (t & 0xFF000000u);
  std::memcpy(dest, &out, sizeof out);
}

template <int Bytes, Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha>
int32_t Span(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t width, const Setup& k) {
  const Splats<Bytes> wide(k);
  int32_t x = 0;
  for (; x + Bytes / 4 <= width; x += Bytes / 4)
    Chunk<Bytes, F, Mode, Row, SourceAlpha>(dest + 4 * x, source + 4 * x, Mode == BlendRule ? mask + 4 * x : nullptr,
                                            wide);
  if constexpr (Bytes > 16) {
    if (x + 4 <= width) {
      const Splats<16> narrow(k);
      Chunk<16, F, Mode, Row, SourceAlpha>(dest + 4 * x, source + 4 * x, Mode == BlendRule ? mask + 4 * x : nullptr,
                                           narrow);
      x += 4;
    }
  }
  return x;
}

template <int Bytes, Form F, uint32_t Mode, uint32_t Row>
constexpr void Put(SpanTable& table) {
  table.runners[static_cast<int>(F)][Mode][Row][0] = &Span<Bytes, F, Mode, Row, false>;
  table.runners[static_cast<int>(F)][Mode][Row][1] = &Span<Bytes, F, Mode, Row, true>;
}

template <int Bytes, Form F, uint32_t Row>
constexpr void PutRow(SpanTable& table) {
  Put<Bytes, F, BlendCopy, Row>(table);
  Put<Bytes, F, BlendBrightness, Row>(table);
  Put<Bytes, F, BlendLevel, Row>(table);
  Put<Bytes, F, BlendAdd, Row>(table);
  Put<Bytes, F, BlendSubtract, Row>(table);
  Put<Bytes, F, BlendRule, Row>(table);
  Put<Bytes, F, BlendXor, Row>(table);
}

template <int Bytes, Form F>
constexpr void PutForm(SpanTable& table) {
  PutRow<Bytes, F, DestAlphaFromSource>(table);
  PutRow<Bytes, F, DestAlphaAdd>(table);
  PutRow<Bytes, F, DestAlphaSubtract>(table);
  PutRow<Bytes, F, DestAlphaKeep>(table);
  Put<Bytes, F, BlendDest, DestAlphaKeep>(table);  // one kernel serves every row
}

template <int Bytes>
constexpr SpanTable MakeSpans() {
  SpanTable table{};
  PutForm<Bytes, Form::Plain>(table);
  PutForm<Bytes, Form::Mmx>(table);
  return table;
}

}  // namespace
}  // namespace blend32
