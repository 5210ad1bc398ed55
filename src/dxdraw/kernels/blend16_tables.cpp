#include "dxdraw/kernels/blend_proc.h"

// The 16-bit kernels are not written yet: every entry is empty, so 16-bit blits draw nothing.
constinit const std::array<BlendProc, kBlendTableSize> BlendProcs16{};
constinit const std::array<BlendProc, kBlendTableSize> BlendProcs16Mmx{};
