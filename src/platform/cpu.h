#pragma once
// The processor's identification instruction, for the test that picks the vector pixel routines.
#include <cstdint>

namespace platform {

struct CpuidRegisters {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

// Whether the processor has the identification instruction at all (the ID bit of its flags register
// can be flipped); false on processors of other families.
bool HasCpuid();

// The registers that the identification instruction gives for a leaf; all zero without it.
CpuidRegisters Cpuid(uint32_t leaf);

// Whether the processor and the system run 256-bit integer vector code (AVX2).
bool HasAvx2();

// Whether they run 512-bit integer vector code on bytes and words at every width (AVX-512 F, BW
// and VL).
bool HasAvx512();

}  // namespace platform
