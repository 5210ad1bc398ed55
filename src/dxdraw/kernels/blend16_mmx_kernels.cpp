// The vector ("Mmx") 16-bit kernels and their table: the frame of each entry, with the brightness
// companions above level 32 and the plain form for the add modes' upper half.
#include "dxdraw/kernels/blend16_span.h"
#include "dxdraw/kernels/blend16_table_maker.h"
#include "dxdraw/kernels/vector_build.h"

namespace blend16 {
namespace {

void RunSpans(uint32_t mode, uint32_t row, Variant variant, void* dest, const void* source, const void* mask,
              int32_t width, int32_t destPitch, int32_t sourcePitch, int32_t maskPitch, int32_t height,
              const Setup16& k) {
  ActiveSpans16().runners[mode][row][VariantIndex(variant)](
      static_cast<uint8_t*>(dest), static_cast<const uint8_t*>(source), static_cast<const uint8_t*>(mask), width,
      height, destPitch, sourcePitch, maskPitch, k);
}

// The brightness companion of a row: the source toward white at levels 33 to 64.
template <uint32_t Row>
void TowardWhite(void* dest, const void* source, const void* mask, int32_t width, const BlendParams* params,
                 int32_t destPitch, int32_t sourcePitch, int32_t maskPitch, int32_t height) {
  Setup16 k = MakeSetup16(BlendBrightness, *params);
  k.slice = &MixTable16[static_cast<size_t>(64 - k.level)];
  RunSpans(kTowardWhite, Row, VariantOf<BlendBrightness>(params->flags), dest, source, mask, width, destPitch,
           sourcePitch, maskPitch, height, k);
}

template <uint32_t Mode, uint32_t Row>
void MmxKernel(void* dest, const void* source, const void* mask, int32_t width, const BlendParams* params,
               int32_t destPitch, int32_t sourcePitch, int32_t maskPitch, int32_t height) {
  if (width < 1 || height < 1) return;
  const Setup16 k = MakeSetup16(Mode, *params);
  if (k.level > 32) {
    // The group arithmetic stops at level 32: brightness goes on toward white in its companion,
    // the add modes in the plain form, which reads the upper half of AddTable16.
    if constexpr (Mode == BlendBrightness)
      return TowardWhite<Row>(dest, source, mask, width, params, destPitch, sourcePitch, maskPitch, height);
    if constexpr (Mode == BlendAdd || Mode == BlendBrightAdd)
      return BlendProcs16[BlendIndex(Mode, Row)](dest, source, mask, width, params, destPitch, sourcePitch,
                                                 maskPitch, height);
  }
  RunSpans(Mode, Row, VariantOf<Mode>(params->flags), dest, source, mask, width, destPitch, sourcePitch, maskPitch,
           height, k);
}

template <uint32_t Mode, uint32_t Row>
struct Mmx {
  static constexpr BlendProc kProc = &MmxKernel<Mode, Row>;
};

}  // namespace

const SpanTable16& ActiveSpans16() {
  switch (ActiveVectorBuild()) {
    case VectorBuild::k512: return kWidestSpans16;
    case VectorBuild::k256: return kWideSpans16;
    default: return kNarrowSpans16;
  }
}

}  // namespace blend16

constinit const std::array<BlendProc, kBlendTableSize> BlendProcs16Mmx = blend16::MakeTable16<blend16::Mmx>();
