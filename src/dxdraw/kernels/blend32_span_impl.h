#pragma once
// The chunk loops of blend32_span.h for one vector width, on the compiler's generic vectors with
// the processor's instructions where the generic operators have none. Each build includes this
// once; all of it has internal linkage, so builds for different processors never share code.
//
// A chunk splits its pixels into two 16-bit lanes each: "lo" holds blue and red, "hi" green and T.
// Per-pixel weights are spread over both lanes of their pixel, so one operation serves two
// channels. Lo's results come back in the low byte of their lanes and hi's in the high byte, where
// one byte select joins them; the transparency byte is computed apart and selected in last.
#include <immintrin.h>

#include <algorithm>
#include <array>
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

// Runs a 128-, 256- or 512-bit instruction on generic vectors of its size.
template <class V, class Op128, class Op256, class Op512>
V Native(V a, V b, Op128 op128, Op256 op256, [[maybe_unused]] Op512 op512) {
  if constexpr (sizeof(V) == 64) {
#if defined(__AVX512BW__)
    return Relane<V>(op512(Relane<__m512i>(a), Relane<__m512i>(b)));
#endif
  } else if constexpr (sizeof(V) == 32) {
    return Relane<V>(op256(Relane<__m256i>(a), Relane<__m256i>(b)));
  } else {
    return Relane<V>(op128(Relane<__m128i>(a), Relane<__m128i>(b)));
  }
}

// max(0, a - b) and min(255, a + b) on bytes; min(a, b) for lanes below 32768; (a * b) >> 16.
template <class V>
V SubSat8(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_subs_epu8(x, y); },
                [](auto x, auto y) { return _mm256_subs_epu8(x, y); },
                [](auto x, auto y) { return _mm512_subs_epu8(x, y); });
}
template <class V>
V AddSat8(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_adds_epu8(x, y); },
                [](auto x, auto y) { return _mm256_adds_epu8(x, y); },
                [](auto x, auto y) { return _mm512_adds_epu8(x, y); });
}
template <class V>
V Min16(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_min_epi16(x, y); },
                [](auto x, auto y) { return _mm256_min_epi16(x, y); },
                [](auto x, auto y) { return _mm512_min_epi16(x, y); });
}
template <class V>
V MulHi16(V a, V b) {
  return Native(a, b, [](__m128i x, __m128i y) { return _mm_mulhi_epu16(x, y); },
                [](auto x, auto y) { return _mm256_mulhi_epu16(x, y); },
                [](auto x, auto y) { return _mm512_mulhi_epu16(x, y); });
}

// Bytes of b where the mask's bytes are set, of a elsewhere.
template <class V>
V Select(V mask, V a, V b) {
  // One ternary logic instruction at the widest build; the byte blend where there is one.
  if constexpr (sizeof(V) == 64) {
    return (a & ~mask) | (b & mask);
  } else {
#if defined(__SSE4_1__)
    if constexpr (sizeof(V) == 32)
      return Relane<V>(_mm256_blendv_epi8(Relane<__m256i>(a), Relane<__m256i>(b), Relane<__m256i>(mask)));
    else return Relane<V>(_mm_blendv_epi8(Relane<__m128i>(a), Relane<__m128i>(b), Relane<__m128i>(mask)));
#else
    return (a & ~mask) | (b & mask);
#endif
  }
}

constexpr uint8_t kZeroByte = 0x80;

// The byte shuffle control of Shuffle below: each byte's index within its 128-bit half.
template <size_t Size, uint8_t P0, uint8_t P1, uint8_t P2, uint8_t P3>
constexpr std::array<uint8_t, Size> ShuffleIndex() {
  constexpr uint8_t pick[4] = {P0, P1, P2, P3};
  std::array<uint8_t, Size> index{};
  for (size_t i = 0; i < Size; ++i)
    index[i] = pick[i % 4] == kZeroByte ? kZeroByte : static_cast<uint8_t>(i % 16 / 4 * 4 + pick[i % 4]);
  return index;
}

// Each pixel's bytes rearranged within the pixel: byte i of the result is byte P<i> of the pixel,
// or 0 where P<i> is kZeroByte.
template <uint8_t P0, uint8_t P1, uint8_t P2, uint8_t P3, class V>
V Shuffle(V v) {
#if defined(__SSSE3__)
  static constexpr std::array<uint8_t, sizeof(V)> kIndex = ShuffleIndex<sizeof(V), P0, P1, P2, P3>();
  return Native(v, LoadLanes<V>(kIndex.data()), [](__m128i x, __m128i y) { return _mm_shuffle_epi8(x, y); },
                [](auto x, auto y) { return _mm256_shuffle_epi8(x, y); },
                [](auto x, auto y) { return _mm512_shuffle_epi8(x, y); });
#else
  using U32 = typename Lanes<sizeof(V)>::U32;
  constexpr uint8_t pick[4] = {P0, P1, P2, P3};
  const U32 from = Relane<U32>(v);
  U32 to{};
  for (int i = 0; i < 4; ++i)
    if (pick[i] != kZeroByte) to |= ((from >> (8 * pick[i])) & 0xFFu) << (8 * i);
  return Relane<V>(to);
#endif
}

template <int Bytes>
struct Splats {
  using U16 = typename Lanes<Bytes>::U16;
  using U32 = typename Lanes<Bytes>::U32;
  U16 level, levelInv, scale, lift;
  U32 colorMask;
  // The rule weight clamp(m + l - 256, 0, 255) is m raised by ruleUp above the middle level and
  // lowered by ruleDown up to it, saturating; neither needs more than 255.
  U32 ruleUp, ruleDown;
  // All ones, hidden from the compiler: with it known, a NOT becomes a ternary logic instruction
  // that also reads its stale destination register, chaining every chunk to the one before.
  U32 ones;

  explicit Splats(const Setup& k)
      : level(U16{} + static_cast<uint16_t>(k.level)),
        levelInv(U16{} + static_cast<uint16_t>(256 - k.level)),
        scale(U16{} + static_cast<uint16_t>(k.brightScale)),
        lift(U16{} + static_cast<uint16_t>(k.brightLift)),
        colorMask(U32{} + k.colorMask),
        ruleUp(U32{} + (k.level > 256 ? std::min(k.level - 256, 255u) * 0x01010101u : 0u)),
        ruleDown(U32{} + (k.level < 256 ? std::min(256 - k.level, 255u) * 0x01010101u : 0u)),
        ones(U32{} + 0xFFFFFFFFu) {
    asm("" : "+v"(ones));
  }
};

// The modes whose colour is a value added to, taken from or XORed into the destination, bytewise.
constexpr bool Offsets(uint32_t mode) { return mode == BlendAdd || mode == BlendSubtract || mode == BlendXor; }

// What a call's set-up lets its chunks leave out: the colour mask when it keeps every bit, and
// what the level cannot do on its side of the middle (256): up to it the rule weight only falls
// from m and brightening adds nothing; above it the rule weight only rises.
struct Shortcuts {
  bool masks;        // the colour mask clears some bit
  bool aboveMiddle;  // the level is above 256 (BlendRule and BlendBrightness only)
};

// A chunk's pixels as the arithmetic takes them.
template <int Bytes>
struct ChunkPixels {
  using U16 = typename Lanes<Bytes>::U16;
  using U32 = typename Lanes<Bytes>::U32;
  U32 raw;   // the source as loaded, its T unmasked
  U32 s;     // the source masked
  U32 d;     // the destination
  U32 rule;  // the rule weights, in byte 0 (BlendRule only)
  U32 notRaw, notD;  // raw and d inverted: the opacities in the top bytes

  // Blue and red (lo) or green and T (hi), each in the low byte of its lane.
  template <bool High>
  static U16 Half(U32 v) {
    if constexpr (High) return Relane<U16>(v) >> 8;
    else return Relane<U16>(v & 0x00FF00FFu);
  }
};

// The colour arithmetic of one form and mode, with the weights of the chunk's pixels.
template <int Bytes, Form F, uint32_t Mode, bool SourceAlpha, Shortcuts K>
struct Colour {
  using U16 = typename Lanes<Bytes>::U16;
  using U32 = typename Lanes<Bytes>::U32;

  // floor(v / 255) for any 16-bit v; floor(x * k / 255); floor(x * l / 256).
  static U16 Div255(U16 v) { return MulHi16(v, U16{} + uint16_t{0x8081}) >> 7; }
  static U16 A(U16 k, U16 x) { return Div255(k * x); }
  static U16 L(U16 l, U16 x) { return (l * x) >> 8; }
  static U16 W1(U16 a) { return a + Min16(a, U16{} + k1); }
  // Byte `Byte` of each pixel in both of its lanes, as it is or times 256.
  template <int Byte, bool High = false>
  static U16 Byte16(U32 v) {
    if constexpr (High) return Relane<U16>(Shuffle<kZeroByte, Byte, kZeroByte, Byte>(v));
    else return Relane<U16>(Shuffle<Byte, kZeroByte, Byte, kZeroByte>(v));
  }
  // Each pixel's lane 1 (where hi holds T) or lane 0 in both of its lanes.
  static U16 FromLane1(U16 v) { return Shuffle<2, 3, 2, 3>(v); }
  static U16 FromLane0(U16 v) { return Shuffle<0, 1, 0, 1>(v); }

  // The destination weight with source alpha works lane by lane, from o_s times 256 and T_d in
  // each lane. A chunk has them in lane 1, and a second chunk's can take lane 0, so that two
  // chunks share the arithmetic.
  static constexpr bool kPairs = F == Form::Mmx && Mode == BlendDest && SourceAlpha;
  static U16 DestWeights(U16 os256, U16 td, const Splats<Bytes>& c) {
    const U16 scaled = MulHi16(os256, c.level);  // L(l, o_s)
    return W1((scaled * (k256 - td - Min16(td, U16{} + k1))) >> 8);
  }
  template <bool High>
  static U16 Half(U32 v) { return ChunkPixels<Bytes>::template Half<High>(v); }

  const ChunkPixels<Bytes>& p;
  const Splats<Bytes>& c;
  U16 w;     // the source's weight: an opacity (plain) or a 1/256 step (vector form)
  U16 wInv;  // 255 - w (plain) or 256 - w (vector form)

  // With the source's weight worked out already.
  Colour(const ChunkPixels<Bytes>& pixels, const Splats<Bytes>& splats, U16 weight)
      : p(pixels), c(splats), w(weight), wInv(k256 - weight) {}

  Colour(const ChunkPixels<Bytes>& pixels, const Splats<Bytes>& splats) : p(pixels), c(splats), w(), wInv() {
    const U16 l = c.level;
    if constexpr (F == Form::Plain) {
      const U16 os = Byte16<3>(p.notRaw), od = Byte16<3>(p.notD);
      if constexpr (Mode == BlendRule) {
        w = SourceAlpha ? A(Byte16<0>(p.rule), os) : Byte16<0>(p.rule);
      } else if constexpr (Mode == BlendDest) {
        w = SourceAlpha ? L(l, A(od, os)) : L(l, od);
      } else if constexpr (Mode == BlendLevel) {
        w = L(l, os);
      } else {
        w = os;
      }
      wInv = k255 - w;
    } else if constexpr (Mode == BlendCopy || Mode == BlendBrightness) {
      wInv = W1(Byte16<3>(p.raw));
      w = k256 - wInv;
    } else {
      // Products of a byte times 256 with a weight up to 256 give (x * weight) >> 8 in one step.
      // The rule and destination weights with source alpha are worked out in lane 1 of hi, where
      // the T bytes already are, and spread over both lanes at the end.
      const U16 hiS = Half<true>(p.s);
      if constexpr (Mode == BlendRule && SourceAlpha) {
        // (a * W1(o_s)) >> 8 is (a * (256 - T_s)) >> 8 for every T_s, as a < 256.
        w = FromLane1(W1(MulHi16(Byte16<0, true>(p.rule), k256 - hiS)));
      } else if constexpr (Mode == BlendRule) {
        w = W1(Byte16<0>(p.rule));
      } else if constexpr (Mode == BlendDest && SourceAlpha) {
        w = FromLane1(DestWeights(Relane<U16>(p.notRaw & 0xFF000000u), Half<true>(p.d), c));
      } else if constexpr (Mode == BlendDest) {
        w = W1(MulHi16(Byte16<3, true>(p.notD), l));
      } else {
        w = SourceAlpha ? W1(MulHi16(Byte16<3, true>(p.notRaw), l)) : l;
      }
      wInv = k256 - w;
    }
  }

  // Each lane's result in its low byte with zero above (Lo), or in its high byte (Hi); in the
  // offset modes the result is what goes into the destination.
  U16 Lo() const {
    if constexpr (F == Form::Plain) return Value(Half<false>(p.s), Half<false>(p.d));
    else return Sum<false>() >> 8;
  }
  U16 Hi() const {
    if constexpr (F == Form::Plain) return Value(Half<true>(p.s), Half<true>(p.d)) << 8;
    else return Sum<true>();
  }

 private:
  U16 Value(U16 S, U16 D) const {
    const U16 l = c.level;
    if constexpr (Mode == BlendBrightness) {
      const U16 v = K.aboveMiddle ? L(c.scale, S) + c.lift : L(c.scale, S);
      return SourceAlpha ? Mix(v, D) : v;
    } else if constexpr (Mode == BlendLevel && !SourceAlpha) {
      return L(l, S) + L(c.levelInv, D);
    } else if constexpr (Offsets(Mode)) {
      return SourceAlpha ? A(w, L(l, S)) : L(l, S);
    } else {
      return Mix(S, D);
    }
  }
  U16 Mix(U16 x, U16 y) const { return A(w, x) + A(wInv, y); }

  // The vector form's result for one half before its shift by 8.
  template <bool High>
  U16 Sum() const {
    const U16 S = Half<High>(p.s), D = Half<High>(p.d);
    if constexpr (Mode == BlendBrightness && !K.aboveMiddle) {
      // The level only scales: v = (S * l) >> 8, from the source times 256.
      const U16 source256 = High ? S << 8 : Relane<U16>(p.s) << 8;
      return SourceAlpha ? MulHi16(source256, c.scale) * w + D * wInv : S * c.scale;
    } else if constexpr (Mode == BlendBrightness) {
      const U16 v = S * c.scale + c.lift;
      return SourceAlpha ? (v >> 8) * w + D * wInv : v;
    } else if constexpr (Offsets(Mode)) {
      // max(0, 256 D - p) >> 8 is D - ceil(p / 256), saturating.
      const U16 product = S * w;
      return Mode == BlendSubtract ? product + k255 : product;
    } else {
      return S * w + D * wInv;
    }
  }
};

// The transparency byte that the row writes, in the top byte of each pixel.
template <uint32_t Mode, uint32_t Row, int Bytes>
typename Lanes<Bytes>::U32 NewTransparency(const ChunkPixels<Bytes>& p) {
  if constexpr (Mode == BlendDest || Row == DestAlphaKeep) return p.d;
  else if constexpr (Row == DestAlphaFromSource) return p.raw;
  else if constexpr (Row == DestAlphaAdd) return SubSat8(p.d, p.notRaw);  // max(0, T_s + T_d - 255)
  else return AddSat8(p.notRaw, p.d);                                      // 255 - max(0, T_s - T_d)
}

template <int Bytes, uint32_t Mode, Shortcuts K>
ChunkPixels<Bytes> LoadChunk(const uint8_t* dest, const uint8_t* source, const uint8_t* mask, const Splats<Bytes>& c) {
  using U32 = typename Lanes<Bytes>::U32;
  const U32 raw = LoadLanes<U32>(source), d = LoadLanes<U32>(dest);
  U32 rule{};
  if constexpr (Mode == BlendRule) {
    const U32 m = LoadLanes<U32>(mask);
    rule = K.aboveMiddle ? AddSat8(m, c.ruleUp) : SubSat8(m, c.ruleDown);
  }
  return {raw, K.masks ? raw & c.colorMask : raw, d, rule, raw ^ c.ones, d ^ c.ones};
}

// Writes a chunk from its colour arithmetic, none in a plain copy, with T by the row.
template <int Bytes, Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha, Shortcuts K>
void StoreChunk(uint8_t* dest, const ChunkPixels<Bytes>& p, const Colour<Bytes, F, Mode, SourceAlpha, K>* blend) {
  using U32 = typename Lanes<Bytes>::U32;
  const U32 tMask = U32{} + 0xFF000000u;
  U32 out;
  if constexpr (Mode == BlendCopy && !SourceAlpha) {
    // The source has its own T already.
    if constexpr (Row == DestAlphaFromSource) out = p.s;
    else out = Select(tMask, p.s, NewTransparency<Mode, Row>(p));
  } else {
    const U32 lo = Relane<U32>(blend->Lo()), hi = Relane<U32>(blend->Hi());
    if constexpr (Offsets(Mode)) {
      // The destination takes its new T first; the offset has 0 there and leaves it.
      U32 into = p.d;
      if constexpr (Row != DestAlphaKeep) into = Select(tMask, p.d, NewTransparency<Mode, Row>(p));
      const U32 offset = Select(U32{} + 0x0000FF00u, lo, hi);
      if constexpr (Mode == BlendAdd) out = AddSat8(into, offset);
      else if constexpr (Mode == BlendSubtract) out = SubSat8(into, offset);
      else out = into ^ offset;
    } else {
      // T joins green in hi first, so that the halves meet last.
      out = Select(U32{} + 0xFF00FF00u, lo, Select(tMask, hi, NewTransparency<Mode, Row>(p)));
    }
  }
  std::memcpy(dest, &out, sizeof out);
}

template <int Bytes, Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha, Shortcuts K>
inline void Chunk(uint8_t* dest, const uint8_t* source, const uint8_t* mask, const Splats<Bytes>& c) {
  using Blend = Colour<Bytes, F, Mode, SourceAlpha, K>;
  const ChunkPixels<Bytes> p = LoadChunk<Bytes, Mode, K>(dest, source, mask, c);
  if constexpr (Mode == BlendCopy && !SourceAlpha) {
    StoreChunk<Bytes, F, Mode, Row, SourceAlpha, K>(dest, p, nullptr);
  } else {
    const Blend blend(p, c);
    StoreChunk<Bytes, F, Mode, Row, SourceAlpha, K>(dest, p, &blend);
  }
}

// Two adjacent chunks of a mode whose weights work lane by lane (Colour::kPairs).
template <int Bytes, Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha, Shortcuts K>
inline void ChunkPair(uint8_t* dest, const uint8_t* source, const Splats<Bytes>& c) {
  using U16 = typename Lanes<Bytes>::U16;
  using U32 = typename Lanes<Bytes>::U32;
  using Blend = Colour<Bytes, F, Mode, SourceAlpha, K>;
  const ChunkPixels<Bytes> a = LoadChunk<Bytes, Mode, K>(dest, source, nullptr, c);
  const ChunkPixels<Bytes> b = LoadChunk<Bytes, Mode, K>(dest + Bytes, source + Bytes, nullptr, c);
  // Lane 1 holds the first chunk's inputs, lane 0 the second's, moved down from lane 1.
  const U32 os256 = Select(U32{} + 0xFF000000u, b.notRaw >> 16, a.notRaw) & 0xFF00FF00u;
  const U32 td = Select(U32{} + 0xFFFF0000u, Relane<U32>(Blend::template Half<true>(b.d)) >> 16,
                        Relane<U32>(Blend::template Half<true>(a.d)));
  const U16 lanes = Blend::DestWeights(Relane<U16>(os256), Relane<U16>(td), c);
  const Blend first(a, c, Blend::FromLane1(lanes)), second(b, c, Blend::FromLane0(lanes));
  StoreChunk<Bytes, F, Mode, Row, SourceAlpha, K>(dest, a, &first);
  StoreChunk<Bytes, F, Mode, Row, SourceAlpha, K>(dest + Bytes, b, &second);
}

template <int Bytes, Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha, Shortcuts K>
int32_t Chunks(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t width, int32_t height,
               int32_t destPitch, int32_t sourcePitch, int32_t maskPitch, const Setup& k) {
  const Splats<Bytes> wide(k);
  const Splats<16> narrow(k);
  // The widest chunks, then chunks of four pixels while the width leaves room.
  const int32_t wideEnd = width / (Bytes / 4) * (Bytes / 4);
  const int32_t end = width / 4 * 4;
  constexpr int32_t step = Bytes / 4;
  for (;;) {
    int32_t x = 0;
    if constexpr (Colour<Bytes, F, Mode, SourceAlpha, K>::kPairs) {
      for (; x + 2 * step <= wideEnd; x += 2 * step)
        ChunkPair<Bytes, F, Mode, Row, SourceAlpha, K>(dest + 4 * x, source + 4 * x, wide);
    }
#pragma GCC unroll 2
    for (; x < wideEnd; x += step)
      Chunk<Bytes, F, Mode, Row, SourceAlpha, K>(dest + 4 * x, source + 4 * x,
                                                 Mode == BlendRule ? mask + 4 * x : nullptr, wide);
    if constexpr (Bytes > 16) {
      for (; x < end; x += 4)
        Chunk<16, F, Mode, Row, SourceAlpha, K>(dest + 4 * x, source + 4 * x, Mode == BlendRule ? mask + 4 * x : nullptr,
                                                narrow);
    }
    if (--height == 0) return end;
    dest += destPitch;
    source += sourcePitch;
    if constexpr (Mode == BlendRule) mask += maskPitch;
  }
}

template <int Bytes, Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha>
int32_t Span(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t width, int32_t height,
             int32_t destPitch, int32_t sourcePitch, int32_t maskPitch, const Setup& k) {
  const auto run = [&]<Shortcuts K>() {
    return Chunks<Bytes, F, Mode, Row, SourceAlpha, K>(dest, source, mask, width, height, destPitch, sourcePitch,
                                                       maskPitch, k);
  };
  const bool masks = k.colorMask != 0xFFFFFFFFu;
  if constexpr (Mode == BlendRule || Mode == BlendBrightness) {
    if (k.level > 256)
      return masks ? run.template operator()<Shortcuts{true, true}>() : run.template operator()<Shortcuts{false, true}>();
  }
  return masks ? run.template operator()<Shortcuts{true, false}>() : run.template operator()<Shortcuts{false, false}>();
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
