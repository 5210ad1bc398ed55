#pragma once
// RIFF/WAVE images held in memory: the "fmt " and "data" chunks.
#include <cstddef>
#include <cstdint>

#include "platform/audio_format.h"

struct WaveChunks {
  const uint8_t* format = nullptr;  // the "fmt " chunk's bytes
  uint32_t formatBytes = 0;
  const uint8_t* data = nullptr;  // the "data" chunk's bytes
  uint32_t dataBytes = 0;
};

// Finds the first "fmt " chunk (at least 14 bytes) and the first "data" chunk of the image. Every
// chunk must lie within the bytes given. On failure writes "Could not parse wave resource!\n" to
// the debugger output and returns false.
bool ParseWave(const uint8_t* image, size_t size, WaveChunks* chunks);

// The format record of a "fmt " chunk, read field by field; the fields the chunk is too short
// for are 0.
platform::WAVEFORMATEX ReadWaveFormat(const WaveChunks& chunks);
