/*
 * Checks the volume curve inside and outside 0 to 255; the values match 1000 * log10(level / 255)
 * cut toward zero, so 25 gives -1008.
 */
#include "sound/volume.h"

#include <gtest/gtest.h>

namespace {

TEST(VolumeToAttenuation, LevelsBecomeHundredthsOfADecibel) {
  const struct {
    int32_t level, attenuation;
  } cases[] = {{-5, -10000}, {0, -10000}, {1, -2406}, {25, -1008}, {128, -299}, {254, -1}, {255, 0}, {300, 0}};
  for (const auto& c : cases) EXPECT_EQ(VolumeToAttenuation(c.level), c.attenuation) << c.level;
}

}  // namespace
