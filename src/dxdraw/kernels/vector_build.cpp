/*
 * Chooses the width of the kernels' vector code as the narrower of what the processor runs, tested
 * once, and a cap that starts at the widest.
 */
#include "dxdraw/kernels/vector_build.h"

#include "platform/cpu.h"

namespace {

VectorBuild g_widestAllowed = VectorBuild::k512;

VectorBuild WidestRunning() {
  static const VectorBuild widest = platform::HasAvx512() ? VectorBuild::k512
                                    : platform::HasAvx2() ? VectorBuild::k256
                                                          : VectorBuild::k128;
  return widest;
}

}  // namespace

// The comparison relies on the enumerators standing in order from narrow to wide.
VectorBuild ActiveVectorBuild() { return g_widestAllowed < WidestRunning() ? g_widestAllowed : WidestRunning(); }

void LimitVectorBuild(VectorBuild widest) { g_widestAllowed = widest; }
