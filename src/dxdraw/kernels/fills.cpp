/*
 * Writes constant pixels, or changes the transparency bits of existing ones, over a rectangle in
 * memory. Each routine hands ForEachRow a small row function; the 16-bit ones build theirs from
 * Row16ByPairs or Row16ByGroups, which take a wide operation and a single-pixel one that must give
 * the same result. Without SSE2 the vector forms call their plain twins.
 */
#include "dxdraw/kernels/fills.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copying the bytes instead of casting the pointer lets a 32-bit word be read at an address that
// is only 2-byte aligned, as happens with 16-bit pixels.
template <class T>
T Load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void Store(uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Runs row(first pixel, width) over every row; the height is counted down after each row, so the
// pointer never moves past the last one.
template <class Row>
void ForEachRow(void* pixels, int32_t width, int32_t pitch, int32_t height, Row row) {
  // The loop below draws a row before it looks at the height, so a height of 0 has to be turned
  // away here.
  if (width < 1 || height < 1) return;
  auto* p = static_cast<uint8_t*>(pixels);
  for (;;) {
    row(p, width);
    if (--height == 0) return;
    p += pitch;
  }
}

// Two 16-bit pixels per 32-bit word, then the odd last one alone.
template <class Pair, class Single>
void Row16ByPairs(uint8_t* p, int32_t width, Pair pair, Single single) {
  int32_t x = 0;
  // A width of 5 runs pairs at x = 0 and 2, then pixel 4 alone, so nothing past the row is read or
  // written.
  for (; x + 2 <= width; x += 2) Store<uint32_t>(p + 2 * x, pair(Load<uint32_t>(p + 2 * x)));
  if (x < width) Store<uint16_t>(p + 2 * x, single(Load<uint16_t>(p + 2 * x)));
}

#if defined(__SSE2__)
// Eight 16-bit pixels per vector, then four, then the rest one by one.
template <class Group, class Single>
void Row16ByGroups(uint8_t* p, int32_t width, Group group, Single single) {
  // A width of 15 takes one group of 8, one of 4 and three single pixels.
  int32_t x = 0;
  for (; x + 8 <= width; x += 8) {
    auto* at = reinterpret_cast<__m128i*>(p + 2 * x);
    _mm_storeu_si128(at, group(_mm_loadu_si128(at)));
  }
  if (x + 4 <= width) {
    // The half-width load and store touch 8 bytes only. The upper half of the vector is zero going
    // in and is dropped coming out, so the same group function serves both sizes.
    auto* at = reinterpret_cast<__m128i*>(p + 2 * x);
    _mm_storel_epi64(at, group(_mm_loadl_epi64(at)));
    x += 4;
  }
  for (; x < width; ++x) Store<uint16_t>(p + 2 * x, single(Load<uint16_t>(p + 2 * x)));
}

template <uint16_t Or, uint16_t And>
void TransparentFlag16Mmx(void* pixels, int32_t width, int32_t pitch, int32_t height) {
  const __m128i orBits = _mm_set1_epi16(static_cast<int16_t>(Or));
  const __m128i andBits = _mm_set1_epi16(static_cast<int16_t>(And));
  ForEachRow(pixels, width, pitch, height, [&](uint8_t* p, int32_t w) {
    // The bits of Or are set before And is applied, so a bit missing from And ends up clear even
    // if Or has it.
    Row16ByGroups(
        p, w, [&](__m128i v) { return _mm_and_si128(_mm_or_si128(v, orBits), andBits); },
        [](uint16_t v) { return static_cast<uint16_t>((v | Or) & And); });
  });
}
#endif

template <uint16_t Or, uint16_t And>
void TransparentFlag16(void* pixels, int32_t width, int32_t pitch, int32_t height) {
  ForEachRow(pixels, width, pitch, height, [](uint8_t* p, int32_t w) {
    // Multiplying by 0x10001 repeats a 16-bit pattern in both halves of the word: 0x8000 becomes
    // 0x80008000. Both pixels of a pair are thus changed at once, with no carry between them.
    Row16ByPairs(
        p, w, [](uint32_t v) { return (v | Or * 0x10001u) & And * 0x10001u; },
        [](uint16_t v) { return static_cast<uint16_t>((v | Or) & And); });
  });
}

}  // namespace

void Fill32(void* pixels, int32_t width, int32_t pitch, uint32_t value, int32_t height) {
  ForEachRow(pixels, width, pitch, height, [value](uint8_t* p, int32_t w) {
    for (int32_t x = 0; x < w; ++x) Store<uint32_t>(p + 4 * x, value);
  });
}

void Fill32Mmx(void* pixels, int32_t width, int32_t pitch, uint32_t value, int32_t height) {
  // Rounds down to an even width in both builds: 5 becomes 4, and 1 becomes 0, which draws
  // nothing.
  width &= ~1;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int32_t>(value));
  ForEachRow(pixels, width, pitch, height, [v](uint8_t* p, int32_t w) {
    int32_t x = 0;
    for (; x + 4 <= w; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * x), v);
    // The width is even, so what is left after the groups of four is exactly two pixels, the 8
    // bytes stored here.
    if (x < w) _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 4 * x), v);
  });
#else
  Fill32(pixels, width, pitch, value, height);
#endif
}

void Fill16(void* pixels, int32_t width, int32_t pitch, uint32_t value, int32_t height) {
  const uint16_t pixel = static_cast<uint16_t>(value);
  ForEachRow(pixels, width, pitch, height, [pixel](uint8_t* p, int32_t w) {
    Row16ByPairs(
        p, w, [pixel](uint32_t) { return pixel * 0x10001u; }, [pixel](uint16_t) { return pixel; });
  });
}

void Fill16Mmx(void* pixels, int32_t width, int32_t pitch, uint32_t value, int32_t height) {
#if defined(__SSE2__)
  // Both the vector and the single pixels are made from this truncated value, so high bits in
  // value cannot make them differ.
  const uint16_t pixel = static_cast<uint16_t>(value);
  const __m128i v = _mm_set1_epi16(static_cast<int16_t>(pixel));
  ForEachRow(pixels, width, pitch, height, [&](uint8_t* p, int32_t w) {
    Row16ByGroups(
        p, w, [v](__m128i) { return v; }, [pixel](uint16_t) { return pixel; });
  });
#else
  Fill16(pixels, width, pitch, value, height);
#endif
}

void SetTransparentFlag16(void* pixels, int32_t width, int32_t pitch, int32_t height) {
  // The And of 0xFFFF keeps every bit, leaving only the setting of bit 15.
  TransparentFlag16<0x8000, 0xFFFF>(pixels, width, pitch, height);
}

void ClearTransparentFlag16(void* pixels, int32_t width, int32_t pitch, int32_t height) {
  TransparentFlag16<0, 0x7FFF>(pixels, width, pitch, height);
}

#if defined(__SSE2__)
void SetTransparentFlag16Mmx(void* pixels, int32_t width, int32_t pitch, int32_t height) {
  TransparentFlag16Mmx<0x8000, 0xFFFF>(pixels, width, pitch, height);
}

void ClearTransparentFlag16Mmx(void* pixels, int32_t width, int32_t pitch, int32_t height) {
  TransparentFlag16Mmx<0, 0x7FFF>(pixels, width, pitch, height);
}
#else
void SetTransparentFlag16Mmx(void* pixels, int32_t width, int32_t pitch, int32_t height) {
  SetTransparentFlag16(pixels, width, pitch, height);
}

void ClearTransparentFlag16Mmx(void* pixels, int32_t width, int32_t pitch, int32_t height) {
  ClearTransparentFlag16(pixels, width, pitch, height);
}
#endif

void SetAlphaByte32(void* pixels, int32_t width, int32_t pitch, int32_t height, uint8_t byte) {
  // The byte is moved to bits 24-31 once, outside the loop; the mask then clears those bits in
  // each pixel before the new ones go in.
  const uint32_t top = uint32_t{byte} << 24;
  ForEachRow(pixels, width, pitch, height, [top](uint8_t* p, int32_t w) {
    for (int32_t x = 0; x < w; ++x) Store<uint32_t>(p + 4 * x, (Load<uint32_t>(p + 4 * x) & 0x00FFFFFFu) | top);
  });
}
