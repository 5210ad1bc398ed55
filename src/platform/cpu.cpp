#include "platform/cpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform {

bool HasCpuid() {
#if defined(__x86_64__)
  return true;  // every 64-bit processor of the family has it
#elif defined(__i386__)
  // The compiler's helper runs the ID-bit test first and answers 0 when it fails.
  return __get_cpuid_max(0, nullptr) != 0;
#else
  return false;
#endif
}

CpuidRegisters Cpuid(uint32_t leaf) {
  CpuidRegisters r{0, 0, 0, 0};
#if defined(__x86_64__) || defined(__i386__)
  if (HasCpuid()) __cpuid(leaf, r.eax, r.ebx, r.ecx, r.edx);
#else
  (void)leaf;
#endif
  return r;
}

bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  // The compiler's run-time test also asks whether the system saves the wide registers.
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

bool HasAvx512() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl");
#else
  return false;
#endif
}

}  // namespace platform
