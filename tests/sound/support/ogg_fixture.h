#pragma once
// Ogg Vorbis fixtures made on the spot: sine tones of a known length and level, encoded with
// libvorbisenc, and the PCM that libvorbisfile itself decodes from them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound_test {

struct Tone {
  uint32_t rate = 44100;
  int channels = 2;
  uint32_t frames = 44100;  // the stream's length in sample frames
  double frequency = 441.0;
  double amplitude = 0.5;  // of full scale
};

std::vector<uint8_t> EncodeTone(const Tone& tone);

// The whole stream as 16-bit little-endian PCM, decoded by libvorbisfile from memory.
std::vector<uint8_t> DecodeAll(const std::vector<uint8_t>& ogg);

// The count bytes that start at index from.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count);

// The 16-bit samples of PCM bytes.
std::vector<int16_t> Samples(const std::vector<uint8_t>& pcm);

// Root mean square of the samples, and of one channel of interleaved stereo.
double Rms(const int16_t* samples, size_t count, size_t stride = 1);

}  // namespace sound_test
