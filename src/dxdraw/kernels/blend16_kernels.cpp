// The plain 16-bit kernels and their table: one frame per table entry, the loop variant chosen once
// per call, each variant with its own loop over the rows.
#include <cstring>

#include "dxdraw/kernels/blend16_pixel.h"
#include "dxdraw/kernels/blend16_table_maker.h"

namespace blend16 {
namespace {

template <uint32_t Mode, uint32_t Row, Variant V>
void Rows(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t width, int32_t destPitch,
          int32_t sourcePitch, int32_t maskPitch, int32_t height, const Setup16& k) {
  for (;;) {
    // A plain copy keeps every bit of the source: a straight copy of the row.
    if constexpr (Mode == BlendCopy && Row == DestAlphaFromSource && V == kSkipNothing)
      std::memmove(dest, source, static_cast<size_t>(width) * 2);
    else
      PixelRun<Mode, Row, V>(dest, source, mask, 0, width, k);
    if (--height == 0) return;
    dest += destPitch;
    source += sourcePitch;
    if constexpr (Mode == BlendRule || Mode == BlendRuleCut) mask += maskPitch;
  }
}

template <uint32_t Mode, uint32_t Row>
void PlainKernel(void* dest, const void* source, const void* mask, int32_t width, const BlendParams* params,
                 int32_t destPitch, int32_t sourcePitch, int32_t maskPitch, int32_t height) {
  if (width < 1 || height < 1) return;
  const Setup16 k = MakeSetup16(Mode, *params);
  auto* d = static_cast<uint8_t*>(dest);
  const auto* s = static_cast<const uint8_t*>(source);
  const auto* m = static_cast<const uint8_t*>(mask);
  switch (VariantOf<Mode>(params->flags)) {
    case kSkipFlagged:
      return Rows<Mode, Row, kSkipFlagged>(d, s, m, width, destPitch, sourcePitch, maskPitch, height, k);
    case kSkipKey:
      return Rows<Mode, Row, kSkipKey>(d, s, m, width, destPitch, sourcePitch, maskPitch, height, k);
    case kSkipFlaggedOrKey:
      return Rows<Mode, Row, kSkipFlaggedOrKey>(d, s, m, width, destPitch, sourcePitch, maskPitch, height, k);
    default:
      return Rows<Mode, Row, kSkipNothing>(d, s, m, width, destPitch, sourcePitch, maskPitch, height, k);
  }
}

template <uint32_t Mode, uint32_t Row>
struct Plain {
  static constexpr BlendProc kProc = &PlainKernel<Mode, Row>;
};

}  // namespace
}  // namespace blend16

constinit const std::array<BlendProc, kBlendTableSize> BlendProcs16 = blend16::MakeTable16<blend16::Plain>();
