/*
 * Checks processor detection by handing it scripted CPUID answers through FakeCpu, then looking at
 * the returned value and at the process-wide flags that DetectCpu sets. Availability and enabling
 * are separate: EnableMmx can switch the second only within what detection found.
 */
#include <gtest/gtest.h>

#include "dxdraw/kernels/cpu_features.h"

namespace {

class FakeCpu final : public CpuProbe {
 public:
  FakeCpu(bool hasCpuid, uint32_t maxLeaf, uint32_t leaf1Edx) : hasCpuid_(hasCpuid), maxLeaf_(maxLeaf), edx_(leaf1Edx) {}
  bool HasCpuid() override { return hasCpuid_; }
  platform::CpuidRegisters Cpuid(uint32_t leaf) override {
    return leaf == 0 ? platform::CpuidRegisters{maxLeaf_, 0, 0, 0} : platform::CpuidRegisters{0, 0, 0, edx_};
  }

 private:
  bool hasCpuid_;
  uint32_t maxLeaf_;
  uint32_t edx_;
};

// The flags are process-wide: put back what the host has after each test.
class CpuFeatures : public ::testing::Test {
 protected:
  void TearDown() override { DxDraw::DetectCpu(); }
};

TEST_F(CpuFeatures, ProcessorTest) {
  struct Case {
    bool hasCpuid;
    uint32_t maxLeaf, edx;
    int32_t mmx;
  };
  // The first two cases have bit 23 set but lack CPUID or leaf 1, so the bit alone must not count.
  // 0x7FFFFF sets every bit below it, which catches a test of the wrong bit.
  const Case cases[] = {{false, 1, 0x800000, 0}, {true, 0, 0x800000, 0}, {true, 1, 0x7FFFFF, 0}, {true, 1, 0x800000, 1}};
  for (const Case& c : cases) {
    FakeCpu cpu(c.hasCpuid, c.maxLeaf, c.edx);
    EXPECT_EQ(IsMmxAvailable(cpu), c.mmx);
    DxDraw::DetectCpu(cpu);
    EXPECT_EQ(g_mmxAvailable, c.mmx == 1);
    EXPECT_EQ(g_mmxEnabled, c.mmx == 1);
  }
}

TEST_F(CpuFeatures, EnableMmxNeedsTheUnit) {
  FakeCpu without(true, 1, 0);
  DxDraw::DetectCpu(without);
  DxDraw::EnableMmx(true);
  EXPECT_FALSE(g_mmxEnabled);

  FakeCpu with(true, 1, 0x800000);
  DxDraw::DetectCpu(with);
  // Switching off leaves availability alone, which is what lets the later call switch it on again.
  DxDraw::EnableMmx(false);
  EXPECT_FALSE(g_mmxEnabled);
  EXPECT_TRUE(g_mmxAvailable);
  DxDraw::EnableMmx(true);
  EXPECT_TRUE(g_mmxEnabled);
}

#if defined(__x86_64__)
TEST_F(CpuFeatures, ThisMachineHasTheUnit) { EXPECT_EQ(IsMmxAvailable(), 1); }
#endif

}  // namespace
