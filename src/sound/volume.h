#pragma once
// Volume levels of the game (0 silent .. 255 full) and the attenuation the sound buffers take.
#include <cstdint>

// Hundredths of a decibel: -10000 below level 1, 0 from 255 on, else 1000 x log10(level / 255)
// truncated toward zero. The factor is 1000, not 2000, as the game's levels were tuned with it.
int32_t VolumeToAttenuation(int32_t level);
