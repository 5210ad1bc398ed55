#pragma once
// The sound device with its primary buffer, the sound lock and the sound thread's start and end.
// With sound off, or no output device, nothing is made and the game runs silent.
#include <cstdint>
#include <mutex>

#include "platform/audio_device.h"
#include "platform/window_handle.h"

struct SoundConfig {
  uint32_t enable = 1;
  uint32_t sampleRate = 44100;  // 44100, 22050 or 11025
  uint16_t channels = 2;
  uint16_t bitsPerSample = 16;
  uint32_t cooperativeLevel = platform::DSSCL_PRIORITY;
  uint32_t highPriority = 0;  // the sound thread runs at the highest priority
  uint32_t directMusic = 0;   // no DirectMusic object is ever made
};

// 0 when the device is up or sound is off or no device could be had; else the failing result of
// a later step, after a box captioned "DirectSound", with nothing left made.
int32_t InitSound(platform::WindowHandle window, const SoundConfig* config);
// Ends the thread and frees the wave slots, the primary buffer and the device. The stream
// channels are the caller's to stop first.
void ShutdownSound();

// The master volume in hundredths of a decibel; Get answers 0 without a device.
void SetMasterVolume(int32_t attenuation);
int32_t GetMasterVolume();
int32_t IsSoundEnabled();

// The one sound lock, re-entrant: the thread holds it for each cycle, the main thread for each call.
std::recursive_mutex& SoundLock();
void LockSound();
void UnlockSound();

// The device while sound is enabled, else NULL.
platform::SoundDevice* GetSoundDevice();
