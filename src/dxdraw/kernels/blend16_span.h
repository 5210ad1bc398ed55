#pragma once
// The vector form of the 16-bit kernels: each row in groups of pixels, computed slot by slot with
// the vector unit, and its last width & 3 pixels one by one by the tables. One build exists per
// vector width; this header holds types only, so that the builds share no compiled code.
#include <cstdint>

#include "dxdraw/kernels/blend16_pixel.h"

namespace blend16 {

// Draws the whole rectangle, rows as the kernels walk them.
using SpanRunner16 = void (*)(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t width,
                              int32_t height, int32_t destPitch, int32_t sourcePitch, int32_t maskPitch,
                              const Setup16& k);

// Indexed by mode (kTowardWhite included), destination-alpha row and loop variant (none, flagged,
// key, flagged or key).
struct SpanTable16 {
  SpanRunner16 runners[16][4][4];
};

constexpr int VariantIndex(Variant v) {
  return v == kSkipFlagged ? 1 : v == kSkipKey ? 2 : v == kSkipFlaggedOrKey ? 3 : 0;
}

extern const SpanTable16 kNarrowSpans16;  // 128-bit lanes
extern const SpanTable16 kWideSpans16;    // 256-bit lanes
extern const SpanTable16 kWidestSpans16;  // 512-bit lanes

// The table of the active vector build.
const SpanTable16& ActiveSpans16();

}  // namespace blend16
