#include "sound/wave_file.h"

#include <algorithm>
#include <cstring>

#include "lib/debug.h"

namespace {

constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kMinFormatBytes = 14;

uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool IsTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

bool FindChunks(const uint8_t* image, size_t size, WaveChunks* chunks) {
  if (!image || size < kRiffHeaderBytes || !IsTag(image, "RIFF") || !IsTag(image + 8, "WAVE")) return false;
  // The RIFF length may claim more than the image holds; only the bytes really there count.
  const size_t end = std::min<size_t>(size, size_t{8} + ReadU32(image + 4));
  WaveChunks found;
  size_t position = kRiffHeaderBytes;
  while (position + kChunkHeaderBytes <= end) {
    const uint8_t* header = image + position;
    const uint32_t bytes = ReadU32(header + 4);
    const size_t body = position + kChunkHeaderBytes;
    if (bytes > end - body) return false;
    if (!found.format && IsTag(header, "fmt ")) {
      if (bytes < kMinFormatBytes) return false;
      found.format = image + body;
      found.formatBytes = bytes;
    } else if (!found.data && IsTag(header, "data")) {
      found.data = image + body;
      found.dataBytes = bytes;
    }
    if (found.format && found.data) {
      *chunks = found;
      return true;
    }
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
  uint8_t bytes[sizeof(platform::WAVEFORMATEX)] = {};
  std::memcpy(bytes, chunks.format, std::min<size_t>(chunks.formatBytes, sizeof bytes));
  platform::WAVEFORMATEX format;
  format.wFormatTag = ReadU16(bytes);
  format.nChannels = ReadU16(bytes + 2);
  format.nSamplesPerSec = ReadU32(bytes + 4);
  format.nAvgBytesPerSec = ReadU32(bytes + 8);
  format.nBlockAlign = ReadU16(bytes + 12);
  format.wBitsPerSample = ReadU16(bytes + 14);
  format.cbSize = ReadU16(bytes + 16);
  return format;
}
