/*
 * Keeps wave images in numbered slots, each with a static sound buffer made from its data chunk.
 * LoadWaveSlot copies the image, and CreateWaveBuffer parses it, creates the buffer and fills it.
 * The copy is kept because a lost buffer has to be written again, which SweepSoundBuffers does
 * from the slot's own image.
 */
#include "sound/wave_slot.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "lib/debug.h"
#include "platform/audio_device.h"
#include "sound/sound_device.h"
#include "sound/wave_file.h"

namespace {

struct WaveSlot {
  std::vector<uint8_t> image;  // the kept copy
  std::unique_ptr<platform::SoundBuffer> buffer;
};

constexpr uint32_t kWaveBufferFlags = platform::DSBCAPS_GETCURRENTPOSITION2 | platform::DSBCAPS_CTRLVOLUME |
                                      platform::DSBCAPS_CTRLPAN | platform::DSBCAPS_CTRLFREQUENCY |
                                      platform::DSBCAPS_STATIC;

WaveSlot g_waveSlots[kWaveSlotCount];

bool FillFromImage(platform::SoundBuffer* buffer, const std::vector<uint8_t>& image) {
  WaveChunks chunks;
  // The chunk pointers are found anew from the kept image and are not stored in the slot.
  return ParseWave(image.data(), image.size(), &chunks) && FillSoundBuffer(buffer, chunks.data, chunks.dataBytes);
}

}  // namespace

bool FillSoundBuffer(platform::SoundBuffer* buffer, const uint8_t* bytes, uint32_t size) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0, bytes2 = 0;
  if (!buffer || !bytes || buffer->Lock(0, size, &part1, &bytes1, &part2, &bytes2) != platform::DS_OK) {
    DebugPrintf(u"Could not fill sound buffer!\n");
    return false;
  }
  std::memcpy(part1, bytes, bytes1);
  // If the lock returns two parts, the second continues where the first stopped in the source.
  if (part2) std::memcpy(part2, bytes + bytes1, bytes2);
  buffer->Unlock(part1, bytes1, part2, bytes2);
  return true;
}

std::unique_ptr<platform::SoundBuffer> CreateWaveBuffer(platform::SoundDevice* device, const uint8_t* image,
                                                         uint32_t size) {
  WaveChunks chunks;
  if (!device || !ParseWave(image, size, &chunks)) return nullptr;
  const platform::WAVEFORMATEX format = ReadWaveFormat(chunks);
  std::unique_ptr<platform::SoundBuffer> buffer;
  // The buffer is exactly as long as the data chunk, so the fill covers all of it.
  if (device->CreateSoundBuffer({kWaveBufferFlags, chunks.dataBytes, &format}, &buffer) != platform::DS_OK)
    return nullptr;
  if (!FillSoundBuffer(buffer.get(), chunks.data, chunks.dataBytes)) return nullptr;
  return buffer;
}

bool LoadWaveSlot(int32_t slot, const uint8_t* image, uint32_t size) {
  if (slot < 0 || slot >= kWaveSlotCount) return false;
  std::lock_guard lock(SoundLock());
  WaveSlot& target = g_waveSlots[slot];
  // The slot is emptied before the image is checked, so a failed load also loses the previous
  // sound.
  target.buffer.reset();
  target.image.clear();
  if (!image || size == 0) return false;
  target.image.assign(image, image + size);
  target.buffer = CreateWaveBuffer(GetSoundDevice(), target.image.data(), size);
  return target.buffer != nullptr;
}

void ClearWaveSlots() {
  // No lock is taken here, unlike in LoadWaveSlot.
  for (WaveSlot& slot : g_waveSlots) {
    slot.buffer.reset();
    slot.image = {};
  }
}

platform::SoundBuffer* GetWaveSlotBuffer(int32_t slot) {
  if (slot < 0 || slot >= kWaveSlotCount) return nullptr;
  std::lock_guard lock(SoundLock());
  // The slot still owns the buffer, and the lock covers only this lookup. Loading or clearing the
  // slot later destroys the buffer and leaves the pointer dangling.
  return g_waveSlots[slot].buffer.get();
}

void SweepSoundBuffers() {
  for (WaveSlot& slot : g_waveSlots) {
    uint32_t status = 0;
    if (!slot.buffer || slot.buffer->GetStatus(&status) != platform::DS_OK) continue;
    // Restore brings back the buffer's memory but not its contents, hence the refill. If it fails,
    // the buffer stays lost and the next sweep tries again.
    if ((status & platform::DSBSTATUS_BUFFERLOST) && slot.buffer->Restore() == platform::DS_OK)
      FillFromImage(slot.buffer.get(), slot.image);
  }
}
