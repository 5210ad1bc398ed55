/*
 * Turns a linear volume level into logarithmic attenuation; level 128, for example, gives -299.
 */
#include "sound/volume.h"

#include <cmath>

#include "platform/audio_format.h"

int32_t VolumeToAttenuation(int32_t level) {
  if (level < 1) return platform::DSBVOLUME_MIN;
  if (level >= 255) return platform::DSBVOLUME_MAX;
  return static_cast<int32_t>(1000.0 * std::log10(static_cast<double>(level) / 255.0));
}
