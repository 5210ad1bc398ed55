// Built with 512-bit vector instructions (see CMakeLists.txt); runs only where the processor has them.
#if defined(__AVX512BW__)
#include "dxdraw/kernels/blend32_span_impl.h"
#else
#include "dxdraw/kernels/blend32_span.h"
#endif

namespace blend32 {

#if defined(__AVX512BW__)
constinit const SpanTable kWidestSpans = MakeSpans<64>();
#else
constinit const SpanTable kWidestSpans{};
#endif

}  // namespace blend32
