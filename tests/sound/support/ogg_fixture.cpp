/*
 * Makes test sounds and the reference PCM to compare them with. A tone is computed as float
 * samples and encoded to Ogg Vorbis in memory, then decoded again through vorbisfile callbacks
 * that read from the vector. Vorbis is lossy, so tests compare against this decoded PCM and not
 * against the sine itself. The small helpers cut, convert and measure the resulting bytes.
 */
#include "sound/support/ogg_fixture.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "tools/ogg_encoder.h"

namespace sound_test {
namespace {

// The read position over bytes owned by the caller, which must outlive the decoder using it.
struct MemorySource {
  const std::vector<uint8_t>* bytes;
  size_t position = 0;
};

size_t MemoryRead(void* buffer, size_t size, size_t count, void* source) {
  auto* memory = static_cast<MemorySource*>(source);
  const size_t bytes = std::min(size * count, memory->bytes->size() - memory->position);
  std::memcpy(buffer, memory->bytes->data() + memory->position, bytes);
  memory->position += bytes;
  // Follows fread: the result counts items of the given size, and 0 means the end.
  return bytes / size;
}

// Returns 0 on success and -1 for a target outside the data, as fseek does, leaving the position
// alone on failure.
int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* memory = static_cast<MemorySource*>(source);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory->position : memory->bytes->size();
  if (base + offset < 0 || base + offset > static_cast<int64_t>(memory->bytes->size())) return -1;
  memory->position = static_cast<size_t>(base + offset);
  return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->position); }

}  // namespace

std::vector<uint8_t> EncodeTone(const Tone& tone) {
  ogg_encoder::Pcm pcm{tone.rate, tone.channels, {}};
  pcm.samples.reserve(static_cast<size_t>(tone.frames) * tone.channels);
  for (uint32_t i = 0; i < tone.frames; ++i) {
    // The time is taken from the frame index and not summed up, so rounding errors don't build up
    // over a long tone.
    const double t = static_cast<double>(i) / tone.rate;
    const float value = static_cast<float>(tone.amplitude * std::sin(2 * std::numbers::pi * tone.frequency * t));
    for (int c = 0; c < tone.channels; ++c) pcm.samples.push_back(value);
  }
  return ogg_encoder::EncodeVorbis(pcm, 0.5f);
}

std::vector<uint8_t> DecodeAll(const std::vector<uint8_t>& ogg) {
  MemorySource source{&ogg};
  OggVorbis_File file;
  // The close callback is null because the caller owns the bytes. ov_clear then frees the
  // decoder's state alone.
  const ov_callbacks callbacks = {MemoryRead, MemorySeek, nullptr, MemoryTell};
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) throw std::runtime_error("not Ogg Vorbis");
  std::vector<uint8_t> pcm;
  char chunk[4096];
  int link = 0;
  for (int failures = 0; failures < 16;) {
    // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. The result is a byte
    // count, 0 at the end, or negative for a damaged stretch, which is skipped up to 16 times.
    const long n = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &link);
    if (n == 0) break;
    if (n < 0) {
      ++failures;
      continue;
    }
    pcm.insert(pcm.end(), chunk, chunk + n);
  }
  ov_clear(&file);
  return pcm;
}

// The range must lie inside the vector, because it isn't checked here.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
  return {bytes.begin() + from, bytes.begin() + from + count};
}

// The low byte comes first: 0x34, 0x12 becomes 0x1234, and 0xFF, 0xFF becomes -1. An odd last byte
// is dropped.
std::vector<int16_t> Samples(const std::vector<uint8_t>& pcm) {
  std::vector<int16_t> samples(pcm.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8)));
  return samples;
}

double Rms(const int16_t* samples, size_t count, size_t stride) {
  double sum = 0;
  size_t n = 0;
  // n counts the samples visited, so with a stride of 2 the mean is over half of count.
  for (size_t i = 0; i < count; i += stride, ++n) sum += static_cast<double>(samples[i]) * samples[i];
  return n ? std::sqrt(sum / n) : 0.0;
}

}  // namespace sound_test
