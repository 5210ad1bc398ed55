// Built with 512-bit vector instructions (see CMakeLists.txt); runs only where the processor has them.
#if defined(__AVX512BW__)
#include "dxdraw/kernels/blend16_span_impl.h"
#else
#include "dxdraw/kernels/blend16_span.h"
#endif

namespace blend16 {

#if defined(__AVX512BW__)
constinit const SpanTable16 kWidestSpans16 = MakeSpans16<64>();
#else
constinit const SpanTable16 kWidestSpans16{};
#endif

}  // namespace blend16
