// RIFF/WAVE images as the wave slots take them: the chunks found lie inside the image, and a
// buffer made from them holds the data chunk and plays through the mixer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio_device.h"
#include "platform/debug_output.h"
#include "sound/wave_file.h"
#include "sound/wave_slot.h"

namespace {

bool Inside(const uint8_t* part, uint32_t bytes, const uint8_t* data, size_t size) {
  return part >= data && part <= data + size && bytes <= static_cast<size_t>(data + size - part);
}

// A device that no output pulls: its buffers move only when the harness mixes.
platform::SoundDevice& Device() {
  static const platform::ScopedPulledAudio* const pulled = new platform::ScopedPulledAudio;
  static platform::SoundDevice* const device = [] {
    std::unique_ptr<platform::SoundDevice> made;
    if (platform::CreateSoundDevice(&made) != platform::DS_OK) __builtin_trap();
    return made.release();
  }();
  (void)pulled;
  return *device;
}

bool HoldsTheData(platform::SoundBuffer& buffer, const WaveChunks& chunks) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0, bytes2 = 0;
  if (buffer.Size() != chunks.dataBytes ||
      buffer.Lock(0, buffer.Size(), &part1, &bytes1, &part2, &bytes2) != platform::DS_OK)
    return false;
  const bool same = bytes1 == chunks.dataBytes && std::memcmp(part1, chunks.data, bytes1) == 0;
  buffer.Unlock(part1, 0, part2, 0);
  return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::DebugOutputCapture* const quiet = new platform::DebugOutputCapture;
  quiet->Clear();
  WaveChunks chunks;
  if (!ParseWave(data, size, &chunks)) return 0;
  if (chunks.formatBytes < 14 || !Inside(chunks.format, chunks.formatBytes, data, size) ||
      !Inside(chunks.data, chunks.dataBytes, data, size))
    __builtin_trap();
  ReadWaveFormat(chunks);
  platform::SoundDevice& device = Device();
  const std::unique_ptr<platform::SoundBuffer> buffer = CreateWaveBuffer(&device, data, static_cast<uint32_t>(size));
  if (!buffer) return 0;
  if (!HoldsTheData(*buffer, chunks)) __builtin_trap();
  buffer->Play();
  std::vector<int16_t> out(2 * 512);
  device.Mix(out.data(), 512);
  return 0;
}
