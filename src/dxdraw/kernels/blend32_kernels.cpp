// The 32-bit kernels of both forms and their tables: one frame per table entry, the variant (source
// alpha or not) chosen once per call, each with its own inner loop.
#include <cstring>

#include "dxdraw/kernels/blend32_pixel.h"
#include "dxdraw/kernels/blend32_span.h"
#include "dxdraw/kernels/blend_proc.h"
#include "dxdraw/kernels/vector_build.h"

namespace blend32 {
namespace {

inline uint32_t LoadPixel(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

template <Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha>
inline void Pixel(uint8_t* dest, const uint8_t* source, const uint8_t* mask, const Setup& k) {
  const uint32_t s = LoadPixel(source), d = LoadPixel(dest);
  const uint32_t m = Mode == BlendRule ? LoadPixel(mask) : 0;
  const uint32_t out = PixelColour<F, Mode, SourceAlpha>(s & k.colorMask, d, m, k) |
                       PixelTransparency<Mode, Row>(s >> 24, d >> 24) << 24;
  std::memcpy(dest, &out, 4);
}

template <Form F, uint32_t Mode, uint32_t Row, bool SourceAlpha>
void Rows(uint8_t* dest, const uint8_t* source, const uint8_t* mask, int32_t width, int32_t destPitch,
          int32_t sourcePitch, int32_t maskPitch, int32_t height, const Setup& k) {
  // Whole vector chunks of every row, then the pixels left over one by one.
  const SpanRunner span = ActiveSpans().runners[static_cast<int>(F)][Mode][Row][SourceAlpha];
  const int32_t chunked =
      span ? span(dest, source, mask, width, height, destPitch, sourcePitch, maskPitch, k) : 0;
  if (chunked == width) return;
  for (;;) {
    for (int32_t x = chunked; x < width; ++x)
      Pixel<F, Mode, Row, SourceAlpha>(dest + 4 * x, source + 4 * x, Mode == BlendRule ? mask + 4 * x : nullptr, k);
    if (--height == 0) return;
    dest += destPitch;
    source += sourcePitch;
    if constexpr (Mode == BlendRule) mask += maskPitch;
  }
}

// One pixel alone, as the polygon rasteriser draws them: nothing to loop over and no chunks, so
// that the call costs little more than the pixel.
template <Form F, uint32_t Mode, uint32_t Row>
inline void OnePixel(uint8_t* dest, const uint8_t* source, const uint8_t* mask, const BlendParams& params) {
  const Setup k = MakeSetup<F>(Mode, params);
  if constexpr (Mode == BlendLevel) {
    if (k.level > 256) return OnePixel<F, BlendBrightness, Row>(dest, source, mask, params);
  }
  if (params.flags & BlendFlagSourceAlpha) Pixel<F, Mode, Row, true>(dest, source, mask, k);
  else Pixel<F, Mode, Row, false>(dest, source, mask, k);
}

// A rectangle of any size: the variant chosen once, then its rows.
template <Form F, uint32_t Mode, uint32_t Row>
[[gnu::noinline]] void Rectangle(void* dest, const void* source, const void* mask, int32_t width,
                                 const BlendParams* params, int32_t destPitch, int32_t sourcePitch, int32_t maskPitch,
                                 int32_t height) {
  if constexpr (F == Form::Mmx) width &= ~1;  // whole pairs of pixels only
  if (width < 1 || height < 1) return;
  const Setup k = MakeSetup<F>(Mode, *params);
  if constexpr (Mode == BlendLevel) {
    // Above the full level the level blend brightens the source alone.
    if (k.level > 256) {
      Rectangle<F, BlendBrightness, Row>(dest, source, mask, width, params, destPitch, sourcePitch, maskPitch,
                                         height);
      return;
    }
  }
  auto* d = static_cast<uint8_t*>(dest);
  const auto* s = static_cast<const uint8_t*>(source);
  const auto* m = static_cast<const uint8_t*>(mask);
  if (params->flags & BlendFlagSourceAlpha)
    Rows<F, Mode, Row, true>(d, s, m, width, destPitch, sourcePitch, maskPitch, height, k);
  else
    Rows<F, Mode, Row, false>(d, s, m, width, destPitch, sourcePitch, maskPitch, height, k);
}

// Only picks between a single pixel and a rectangle, so that a single pixel sets up nothing more.
template <Form F, uint32_t Mode, uint32_t Row>
void Kernel(void* dest, const void* source, const void* mask, int32_t width, const BlendParams* params,
            int32_t destPitch, int32_t sourcePitch, int32_t maskPitch, int32_t height) {
  if constexpr (F == Form::Plain) {
    if (width == 1 && height == 1)
      return OnePixel<F, Mode, Row>(static_cast<uint8_t*>(dest), static_cast<const uint8_t*>(source),
                                    static_cast<const uint8_t*>(mask), *params);
  }
  Rectangle<F, Mode, Row>(dest, source, mask, width, params, destPitch, sourcePitch, maskPitch, height);
}

template <Form F, uint32_t Row>
constexpr void FillRow(std::array<BlendProc, kBlendTableSize>& table) {
  table[BlendIndex(BlendCopy, Row)] = &Kernel<F, BlendCopy, Row>;
  table[BlendIndex(BlendBrightness, Row)] = &Kernel<F, BlendBrightness, Row>;
  table[BlendIndex(BlendLevel, Row)] = &Kernel<F, BlendLevel, Row>;
  table[BlendIndex(BlendAdd, Row)] = &Kernel<F, BlendAdd, Row>;
  table[BlendIndex(BlendSubtract, Row)] = &Kernel<F, BlendSubtract, Row>;
  table[BlendIndex(BlendRule, Row)] = &Kernel<F, BlendRule, Row>;
  table[BlendIndex(BlendXor, Row)] = &Kernel<F, BlendXor, Row>;
  // The destination blend keeps the transparency in every row: one kernel serves all four.
  table[BlendIndex(BlendDest, Row)] = &Kernel<F, BlendDest, DestAlphaKeep>;
}

template <Form F>
constexpr std::array<BlendProc, kBlendTableSize> MakeTable() {
  std::array<BlendProc, kBlendTableSize> table{};
  FillRow<F, DestAlphaFromSource>(table);
  FillRow<F, DestAlphaAdd>(table);
  FillRow<F, DestAlphaSubtract>(table);
  FillRow<F, DestAlphaKeep>(table);
  return table;
}

}  // namespace

const SpanTable& ActiveSpans() {
  switch (ActiveVectorBuild()) {
    case VectorBuild::k512: return kWidestSpans;
    case VectorBuild::k256: return kWideSpans;
    default: return kNarrowSpans;
  }
}

}  // namespace blend32

constinit const std::array<BlendProc, kBlendTableSize> BlendProcs32 = blend32::MakeTable<blend32::Form::Plain>();
constinit const std::array<BlendProc, kBlendTableSize> BlendProcs32Mmx = blend32::MakeTable<blend32::Form::Mmx>();
