#pragma once
// The group loops of blend16_span.h for one vector width, on the compiler's generic vectors: one
// pixel a 16-bit slot, the three channels one after another, each where it sits in the pixel.
// Each build includes this once; all of it has internal linkage, so builds for different
// processors never share code. Within each mode's level domain the slots give exactly the tables'
// values.
#include <cstdint>
#include <cstring>
#include <utility>

#include "dxdraw/kernels/blend16_span.h"

namespace blend16 {
namespace {

template <int Bytes>
struct Slots {
  typedef uint16_t U __attribute__((vector_size(Bytes)));  // pixels
  typedef int16_t I __attribute__((vector_size(Bytes)));   // channel values and weights
};

// The same bits seen as slots of another type, such as a comparison's result (all ones where it
// holds) as pixels.
template <class To, class From>
[[gnu::always_inline]] inline To As(From v) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &v, sizeof to);
  return to;
}

template <class V>
[[gnu::always_inline]] inline V Select(V mask, V whereSet, V whereClear) {
  return mask ? whereSet : whereClear;
}

template <class I>
[[gnu::always_inline]] inline I Min(I a, I b) {
  return a < b ? a : b;
}

template <class I>
[[gnu::always_inline]] inline I Max(I a, I b) {
  return a > b ? a : b;
}

// The parameters of a call, repeated over the slots; the rule inversion and the AND mask repeat
// with the groups of four and the pairs of the plain loop.
template <int Bytes>
struct Splats16 {
  using U = typename Slots<Bytes>::U;
  using I = typename Slots<Bytes>::I;
  I level;
  I ruleOffset;  // l - 32
  U key, destKey, ruleXor, andMask;

  explicit Splats16(const Setup16& k)
      : level(I{} + static_cast<int16_t>(k.level)),
        ruleOffset(I{} + static_cast<int16_t>(k.level - 32)),
        key(U{} + k.key),
        destKey(U{} + k.destKey) {
    for (int i = 0; i < Bytes / 2; ++i) {
      ruleXor[i] = k.ruleXor[i % 4];
      andMask[i] = k.mask[i % 2];
    }
  }
};

// The channels are worked where they sit in the pixel: blue in units of 1, green of 32, red of
// 1024. Scaled(x, w) is floor(c * w / 32) (or, rounding up, its ceiling) in the channel's own units
// for a channel value or difference x = c * unit and a weight w of 0..32; every product stays
// within 16 signed bits.
template <int Shift>
struct Field {
  static constexpr int16_t kMask = static_cast<int16_t>(31 << Shift);

  template <class U, class I = typename Slots<sizeof(U)>::I>
  [[gnu::always_inline]] static I Of(U pixel) {
    return As<I>(pixel) & kMask;
  }

  template <bool RoundUp = false, class I>
  [[gnu::always_inline]] static I Scaled(I x, I w) {
    constexpr int16_t kUp = RoundUp ? (Shift == 0 ? 31 : 31 * 32) : 0;
    if constexpr (Shift == 0) return (x * w + kUp) >> 5;
    else if constexpr (Shift == 5) return ((x * w + kUp) >> 5) & ~31;
    else return ((x >> 5) * w + kUp) & ~1023;
  }
};

// A field rule run over blue, green and red (Field<0>, Field<5>, Field<10>); the fields join
// into the colour.
template <class U, class Rule>
[[gnu::always_inline]] inline U Fields(Rule rule) {
  return As<U>(rule(Field<0>{}) | rule(Field<5>{}) | rule(Field<10>{}));
}

// The mix form at a source weight per slot: (c_s * w + c_d * (32 - w)) / 32, MixTable16[w],
// worked as c_d + floor((c_s - c_d) * w / 32).
template <class U, class I>
[[gnu::always_inline]] inline U Mix(U s, U d, I weight) {
  return Fields<U>([&](auto f) {
    const I dest = f.Of(d);
    return dest + f.Scaled(f.Of(s) - dest, weight);
  });
}

// The add form: min(31, c_d + floor(c_s * l / 32)), AddTable16 up to level 32.
template <class U, class I>
[[gnu::always_inline]] inline U AddForm(U s, U d, I level) {
  return Fields<U>([&](auto f) {
    const I dest = f.Of(d);
    return dest + Min(f.Scaled(f.Of(s), level), f.kMask - dest);
  });
}

// The subtract form: max(0, c_d - ceil(c_s * l / 32)), SubtractTable16; where `subtracts` is
// clear, the brightness form floor(c_s * l / 32) instead.
template <class U, class I>
[[gnu::always_inline]] inline U SubtractForm(U s, U d, I level, I subtracts) {
  return Fields<U>([&](auto f) {
    const I source = f.Of(s);
    const I subtracted = Max(f.Of(d) - f.template Scaled<true>(source, level), I{});
    return Select(subtracts, subtracted, f.Scaled(source, level));
  });
}

// The brightness form: floor(c_s * l / 32), AddTable16 over black up to level 32.
template <class U, class I>
[[gnu::always_inline]] inline U Brighten(U s, I level) {
  return Fields<U>([&](auto f) { return f.Scaled(f.Of(s), level); });
}

// The new colour of each slot (bits 0-14; BlendAndMask: the masked source word whole).
template <uint32_t Mode, int Bytes>
[[gnu::always_inline]] inline typename Slots<Bytes>::U GroupColour(typename Slots<Bytes>::U s,
                                                                   typename Slots<Bytes>::U d,
                                                                   typename Slots<Bytes>::U m,
                                                                   const Splats16<Bytes>& c) {
  using U = typename Slots<Bytes>::U;
  using I = typename Slots<Bytes>::I;
  const U colour = U{} + kColour;
  const I full = I{} + 32, l = c.level;
  const U S = s & colour, D = d & colour;
  const U sourceFlagged = As<U>(s > kColour), destFlagged = As<U>(d > kColour);
  if constexpr (Mode == BlendCopy) {
    return S;
  } else if constexpr (Mode == BlendBrightness) {
    return Brighten(s, l);
  } else if constexpr (Mode == kTowardWhite) {
    return Mix(s, colour, 64 - l);
  } else if constexpr (Mode == BlendLevel) {
    return Mix(s, d, l);
  } else if constexpr (Mode == BlendAdd) {
    return AddForm(s, d, l);
  } else if constexpr (Mode == BlendBrightAdd) {
    return AddForm(s, d & sourceFlagged, l);  // the destination only under a flagged source
  } else if constexpr (Mode == BlendSubtract) {
    return SubtractForm(s, d, l, I{} - 1);
  } else if constexpr (Mode == BlendBrightSubtract) {
    return SubtractForm(s, d, l, As<I>(sourceFlagged));
  } else if constexpr (Mode == BlendRule || Mode == BlendRuleCut) {
    I a = As<I>((m ^ c.ruleXor) & 31);
    if constexpr (Mode == BlendRuleCut) return Select(As<U>(l > a), S, D);
    a -= As<I>(a > 0);  // one more where not 0
    // a + l - 32, stopping at 0, at most 32.
    return Mix(s, d, Min(Max(a + c.ruleOffset, I{}), full));
  } else if constexpr (Mode == BlendTranslucent) {
    return Mix(s, d, Select(As<I>(sourceFlagged | As<U>(S == c.key)), l, full));
  } else if constexpr (Mode == BlendXor) {
    return S ^ D;
  } else if constexpr (Mode == BlendDest) {
    return Mix(s, d, Select(As<I>(destFlagged), full, l));
  } else if constexpr (Mode == BlendDestKey) {
    return Mix(s, d, Select(As<I>(D == c.destKey), l, full));
  } else {
    return s & c.andMask;  // BlendAndMask
  }
}

// One group of `Pixels` pixels in a vector of `Bytes`: every slot computed, the skipped ones
// written back as they were, all in one store.
template <int Bytes, int Pixels, uint32_t Mode, uint32_t Row, Variant V>
[[gnu::always_inline]] inline void Group(uint8_t* dest, const uint8_t* source, const uint8_t* mask,
                                         const Splats16<Bytes>& c) {
  using U = typename Slots<Bytes>::U;
  U s{}, d{}, m{};
  std::memcpy(&s, source, 2 * Pixels);
  std::memcpy(&d, dest, 2 * Pixels);
  if constexpr (Mode == BlendRule || Mode == BlendRuleCut) std::memcpy(&m, mask, 2 * Pixels);
  const U flag = U{} + kFlag;
  U skip{};
  if constexpr (Mode == BlendTranslucent) skip = As<U>(s == c.key);
  if constexpr (Mode != BlendTranslucent && (V == kSkipFlagged || V == kSkipFlaggedOrKey)) skip |= As<U>(s > kColour);
  if constexpr (Mode != BlendTranslucent && (V == kSkipKey || V == kSkipFlaggedOrKey))
    skip |= As<U>((s & kColour) == c.key);
  const U colour = GroupColour<Mode, Bytes>(s, d, m, c);
  U rowFlag;
  if constexpr (Row == DestAlphaFromSource) rowFlag = (Mode == BlendAndMask ? colour : s) & flag;
  else if constexpr (Row == DestAlphaAdd) rowFlag = U{};
  else if constexpr (Row == DestAlphaSubtract) rowFlag = flag;
  else rowFlag = ~d & flag;
  const U drawn = (Mode == BlendAndMask ? colour & kColour : colour) | rowFlag;
  const U out = V == kSkipNothing && Mode != BlendTranslucent ? drawn : Select(skip, d, drawn);
  std::memcpy(dest, &out, 2 * Pixels);
}

template <int Bytes, uint32_t Mode, uint32_t Row, Variant V>
void Span(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t width, int32_t height,
          int32_t destPitch, int32_t sourcePitch, int32_t maskPitch, const Setup16& k) {
  const Splats16<Bytes> wide(k);
  const Splats16<16> narrow(k);
  constexpr bool kRule = Mode == BlendRule || Mode == BlendRuleCut;
  for (;;) {
    if constexpr (Mode == BlendCopy && Row == DestAlphaFromSource && V == kSkipNothing) {
      std::memmove(dest, source, static_cast<size_t>(width) * 2);
    } else {
      // The widest groups, then groups of eight, then one of four; the rest by the tables.
      int32_t x = 0;
      for (; x + Bytes / 2 <= width; x += Bytes / 2)
        Group<Bytes, Bytes / 2, Mode, Row, V>(dest + 2 * x, source + 2 * x, kRule ? mask + 2 * x : nullptr, wide);
      if constexpr (Bytes > 16) {
        for (; x + 8 <= width; x += 8)
          Group<16, 8, Mode, Row, V>(dest + 2 * x, source + 2 * x, kRule ? mask + 2 * x : nullptr, narrow);
      }
      if (x + 4 <= width) {
        Group<16, 4, Mode, Row, V>(dest + 2 * x, source + 2 * x, kRule ? mask + 2 * x : nullptr, narrow);
        x += 4;
      }
      PixelRun<Mode, Row, V>(dest, source, mask, x, width, k);
    }
    if (--height == 0) return;
    dest += destPitch;
    source += sourcePitch;
    if constexpr (kRule) mask += maskPitch;
  }
}

template <int Bytes, uint32_t Mode, uint32_t Row>
constexpr void Put(SpanTable16& table) {
  auto& runners = table.runners[Mode][Row];
  runners[VariantIndex(kSkipNothing)] = &Span<Bytes, Mode, Row, kSkipNothing>;
  if constexpr (Mode != BlendTranslucent)
    runners[VariantIndex(kSkipKey)] = &Span<Bytes, Mode, Row, kSkipKey>;
  if constexpr (Mode != BlendTranslucent && Mode != BlendBrightAdd && Mode != BlendBrightSubtract) {
    runners[VariantIndex(kSkipFlagged)] = &Span<Bytes, Mode, Row, kSkipFlagged>;
    runners[VariantIndex(kSkipFlaggedOrKey)] = &Span<Bytes, Mode, Row, kSkipFlaggedOrKey>;
  }
}

template <int Bytes>
constexpr SpanTable16 MakeSpans16() {
  SpanTable16 table{};
  [&]<size_t... I>(std::index_sequence<I...>) {
    (Put<Bytes, I % (kTowardWhite + 1), I / (kTowardWhite + 1)>(table), ...);
  }(std::make_index_sequence<(kTowardWhite + 1) * 4>());
  return table;
}

}  // namespace
}  // namespace blend16
