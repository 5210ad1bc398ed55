#pragma once
// The vector part of a 32-bit kernel: whole chunks of a row, several pixels at once. Two builds of
// the same code exist, 128, 256 and 512 bits wide; the widest the processor has runs.
// This header holds types only, so that the two builds share no compiled code.
#include <cstdint>

namespace blend32 {

// The two arithmetic forms: the plain one, and the vector one that weighs by 1/256 steps.
enum class Form { Plain, Mmx };

// What a kernel decides once per call, before its loops.
struct Setup {
  uint32_t colorMask;  // ANDed into every source pixel's colour
  uint32_t level;      // inside the mode's range
  // Bright(l, X): scale is l up to 256 and 512 - l above; lift is what brightening adds toward
  // white (plain: L(l - 256, 255); vector: 255 * (l - 256) before the shift).
  uint32_t brightScale;
  uint32_t brightLift;
};

// Blends the longest run of whole chunks from the start of every row of a rectangle (rows as
// the kernels walk them); returns how many pixels of each row it did.
using SpanRunner = int32_t (*)(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t width,
                               int32_t height, int32_t destPitch, int32_t sourcePitch, int32_t maskPitch,
                               const Setup& k);

// Indexed by form, mode, destination-alpha row and source alpha; null where no kernel exists or
// the build has no vector unit.
struct SpanTable {
  SpanRunner runners[2][16][4][2];
};

extern const SpanTable kNarrowSpans;  // 128-bit lanes
extern const SpanTable kWideSpans;    // 256-bit lanes
extern const SpanTable kWidestSpans;  // 512-bit lanes

// The table of the active vector build.
const SpanTable& ActiveSpans();

}  // namespace blend32
