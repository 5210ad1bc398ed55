// The 128-bit build; on processors without a vector unit the compiler lowers it to plain code.
#include "dxdraw/kernels/blend16_span_impl.h"

namespace blend16 {

constinit const SpanTable16 kNarrowSpans16 = MakeSpans16<16>();

}  // namespace blend16
