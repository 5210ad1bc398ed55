// Built with 256-bit vector instructions (see CMakeLists.txt); runs only where the processor has them.
#if defined(__AVX2__)
#include "dxdraw/kernels/blend32_span_impl.h"
#else
#include "dxdraw/kernels/blend32_span.h"
#endif

namespace blend32 {

#if defined(__AVX2__)
constinit const SpanTable kWideSpans = MakeSpans<32>();
#else
constinit const SpanTable kWideSpans{};
#endif

}  // namespace blend32
