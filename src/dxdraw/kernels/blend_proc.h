#pragma once
// The span kernel signature and the four kernel tables, indexed by the low byte of the blend flags.
#include <array>
#include <cstdint>

#include "dxdraw/kernels/blend_params.h"

// Combines a rectangle of source pixels into a destination rectangle of the same size, row by row.
// Pitches are signed byte distances between rows (negative for bottom-up surfaces); the mask is the
// rule surface at the source's coordinates, null when the mode reads none.
using BlendProc = void (*)(void* dest, const void* source, const void* mask, int32_t width,
                           const BlendParams* params, int32_t destPitch, int32_t sourcePitch,
                           int32_t maskPitch, int32_t height);

// An empty entry (null) draws nothing. Each vector table has exactly the entries of its plain twin.
extern const std::array<BlendProc, kBlendTableSize> BlendProcs16;
extern const std::array<BlendProc, kBlendTableSize> BlendProcs16Mmx;
extern const std::array<BlendProc, kBlendTableSize> BlendProcs32;
extern const std::array<BlendProc, kBlendTableSize> BlendProcs32Mmx;
