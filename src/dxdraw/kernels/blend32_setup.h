#pragma once
// The per-call set-up of a 32-bit kernel.
#include <algorithm>
#include <cstdint>

#include "dxdraw/kernels/blend32_span.h"
#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/kernels/lookup_tables.h"

namespace blend32 {

// The level range of each mode; a level outside it is clamped so that no table is read past its end.
constexpr int32_t MaxLevel(uint32_t mode) {
  switch (mode) {
    case BlendBrightness:
    case BlendLevel:
      return 512;
    case BlendRule:
      return 511;
    default:
      return 256;
  }
}

template <Form F>
Setup MakeSetup(uint32_t mode, const BlendParams& params) {
  Setup setup{};
  // The plain form masks only when asked to (the rule always); the vector form always does, and
  // the blit hands it all ones unless the colour-key flag is set.
  const bool masks = F == Form::Mmx || mode == BlendRule || (params.flags & BlendFlagColorKey) != 0;
  // The source's transparency byte is never masked.
  setup.colorMask = (masks ? params.colorMask : 0xFFFFFFFFu) | 0xFF000000u;
  setup.level = static_cast<uint32_t>(std::clamp(BlendLevelOf(params), 0, MaxLevel(mode)));
  if (setup.level <= 256) {
    setup.brightScale = setup.level;
    setup.brightLift = 0;
  } else {
    const uint32_t over = setup.level - 256;
    setup.brightScale = 512 - setup.level;
    setup.brightLift = F == Form::Plain ? LevelScaleTable[over][255] : 255 * over;
  }
  return setup;
}

}  // namespace blend32
