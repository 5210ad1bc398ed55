/*
 * Asks the processor whether it has the vector unit and keeps two flags, what it can do and what
 * is in use; EnableMmx changes the second only while the first is set.
 */
#include "dxdraw/kernels/cpu_features.h"

#if defined(__MMX__)
#include <mmintrin.h>
#endif

bool g_mmxAvailable = false;
bool g_mmxEnabled = false;

namespace {

constexpr uint32_t kMmxBit = 0x800000;  // leaf 1, EDX

class PlatformCpu final : public CpuProbe {
 public:
  bool HasCpuid() override { return platform::HasCpuid(); }
  platform::CpuidRegisters Cpuid(uint32_t leaf) override { return platform::Cpuid(leaf); }
};

}  // namespace

CpuProbe& HostCpu() {
  static PlatformCpu cpu;
  return cpu;
}

int32_t IsMmxAvailable(CpuProbe& cpu) {
  // Leaf 0 returns the highest leaf in eax, so leaf 1 is read only once CPUID exists and that
  // number is not 0.
  if (!cpu.HasCpuid()) return 0;
  if (cpu.Cpuid(0).eax == 0) return 0;
  return (cpu.Cpuid(1).edx & kMmxBit) != 0 ? 1 : 0;
}

void EndMmxState() {
#if defined(__MMX__)
  _mm_empty();
#endif
}

namespace DxDraw {

void DetectCpu(CpuProbe& cpu) {
  g_mmxAvailable = IsMmxAvailable(cpu) != 0;
  g_mmxEnabled = g_mmxAvailable;
}

void EnableMmx(bool on) {
  if (g_mmxAvailable) g_mmxEnabled = on;
}

}  // namespace DxDraw
