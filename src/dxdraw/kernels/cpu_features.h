#pragma once
// The processor test and the two flags that choose between the plain and the vector ("Mmx") forms
// of every pixel routine.
#include <cstdint>

#include "platform/cpu.h"

// The processor has the vector unit; set once by DxDraw::DetectCpu.
extern bool g_mmxAvailable;
// Blits and fills use the vector forms; changed after start-up only through DxDraw::EnableMmx.
extern bool g_mmxEnabled;

// What the processor test asks; tests put a processor of their own in place.
class CpuProbe {
 public:
  virtual ~CpuProbe() = default;
  virtual bool HasCpuid() = 0;
  virtual platform::CpuidRegisters Cpuid(uint32_t leaf) = 0;
};

// The processor this program runs on.
CpuProbe& HostCpu();

// 1 when the processor reports MMX (leaf 1, EDX bit 23), else 0.
int32_t IsMmxAvailable(CpuProbe& cpu = HostCpu());

// Ends the vector state after routines that leave it to their caller.
void EndMmxState();

namespace DxDraw {

// Sets g_mmxAvailable and g_mmxEnabled both to the processor test's answer.
void DetectCpu(CpuProbe& cpu = HostCpu());

// Takes the new value only when the processor has the unit.
void EnableMmx(bool on);

}  // namespace DxDraw
