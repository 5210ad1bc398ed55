// The 128-bit build, for every processor of the family; elsewhere the kernels run pixel by pixel.
#if defined(__SSE2__)
#include "dxdraw/kernels/blend32_span_impl.h"
#else
#include "dxdraw/kernels/blend32_span.h"
#endif

namespace blend32 {

#if defined(__SSE2__)
constinit const SpanTable kNarrowSpans = MakeSpans<16>();
#else
constinit const SpanTable kNarrowSpans{};
#endif

}  // namespace blend32
