#pragma once
// The 128 wave slots: RIFF/WAVE images kept with a ready static buffer each. Nothing plays them.
#include <cstdint>
#include <memory>

#include "platform/audio_device.h"

constexpr int32_t kWaveSlotCount = 128;

// Keeps a copy of the image in the slot (0 to 127) and makes its static buffer, under the sound
// lock. False for a slot out of range; true when the slot holds a buffer afterwards.
bool LoadWaveSlot(int32_t slot, const uint8_t* image, uint32_t size);
// Empties every slot.
void ClearWaveSlots();
// The slot's buffer, or NULL.
platform::SoundBuffer* GetWaveSlotBuffer(int32_t slot);

// Restores each lost slot buffer and fills it again; the thread does it under the sound lock.
void SweepSoundBuffers();

// A static buffer holding the data chunk of the image, or NULL.
std::unique_ptr<platform::SoundBuffer> CreateWaveBuffer(platform::SoundDevice* device, const uint8_t* image,
                                                         uint32_t size);
// Copies size bytes into the buffer from its start. False, with "Could not fill sound buffer!\n"
// on the debugger output, for a missing argument or a failed lock.
bool FillSoundBuffer(platform::SoundBuffer* buffer, const uint8_t* bytes, uint32_t size);
