// Built with 256-bit vector instructions (see CMakeLists.txt); runs only where the processor has them.
#if defined(__AVX2__)
#include "dxdraw/kernels/blend16_span_impl.h"
#else
#include "dxdraw/kernels/blend16_span.h"
#endif

namespace blend16 {

#if defined(__AVX2__)
constinit const SpanTable16 kWideSpans16 = MakeSpans16<32>();
#else
constinit const SpanTable16 kWideSpans16{};
#endif

}  // namespace blend16
