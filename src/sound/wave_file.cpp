/*
 * Locates the format and sample data inside a wave image without copying them. ParseWave walks the
 * chunk list and hands back pointers into the caller's image, which must therefore outlive them;
 * ReadWaveFormat then decodes the format chunk.
 */
#include "sound/wave_file.h"

#include <algorithm>
#include <cstring>

#include "lib/byte_order.h"
#include "lib/debug.h"

namespace {

constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kMinFormatBytes = 14;

bool IsTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

bool FindChunks(const uint8_t* image, size_t size, WaveChunks* chunks) {
  if (!image || size < kRiffHeaderBytes || !IsTag(image, "RIFF") || !IsTag(image + 8, "WAVE")) return false;
  // The RIFF length may claim more than the image holds; only the bytes really there count.
  const size_t end = std::min<size_t>(size, size_t{8} + LoadU32(image + 4));
  WaveChunks found;
  size_t position = kRiffHeaderBytes;
  while (position + kChunkHeaderBytes <= end) {
    const uint8_t* header = image + position;
    const uint32_t bytes = LoadU32(header + 4);
    const size_t body = position + kChunkHeaderBytes;
    // The loop condition keeps body at or below end, so this subtraction cannot wrap, whereas
    // adding bytes to body might.
    if (bytes > end - body) return false;
    if (!found.format && IsTag(header, "fmt ")) {
      // 14 bytes reach just to the end of nBlockAlign.
      if (bytes < kMinFormatBytes) return false;
      found.format = image + body;
      found.formatBytes = bytes;
    } else if (!found.data && IsTag(header, "data")) {
      found.data = image + body;
      found.dataBytes = bytes;
    }
    // The walk stops here, so chunks after these two are not checked.
    if (found.format && found.data) {
      *chunks = found;
      return true;
    }
    // Chunks start at even offsets: a 15-byte body at 20 is followed by a pad byte, and the next
    // header is at 36.
    position = body + bytes + (bytes & 1);
  }
  return false;
}

}  // namespace

bool ParseWave(const uint8_t* image, size_t size, WaveChunks* chunks) {
  if (chunks && FindChunks(image, size, chunks)) return true;
  DebugPrintf(u"Could not parse wave resource!\n");
  return false;
}

platform::WAVEFORMATEX ReadWaveFormat(const WaveChunks& chunks) {
  // Zeroed first, so a 16-byte chunk yields a cbSize of 0.
  uint8_t bytes[sizeof(platform::WAVEFORMATEX)] = {};
  std::memcpy(bytes, chunks.format, std::min<size_t>(chunks.formatBytes, sizeof bytes));
  platform::WAVEFORMATEX format;
  format.wFormatTag = LoadU16(bytes);
  format.nChannels = LoadU16(bytes + 2);
  format.nSamplesPerSec = LoadU32(bytes + 4);
  format.nAvgBytesPerSec = LoadU32(bytes + 8);
  format.nBlockAlign = LoadU16(bytes + 12);
  format.wBitsPerSample = LoadU16(bytes + 14);
  format.cbSize = LoadU16(bytes + 16);
  return format;
}
