#pragma once
// Ogg Vorbis streams from PCM in memory, through libvorbisenc: what the demo's sounds and the
// sound tests' fixtures are encoded with.
#include <cstdint>
#include <vector>

namespace ogg_encoder {

struct Pcm {
  uint32_t rate = 44100;
  int channels = 2;
  std::vector<float> samples;  // interleaved, full scale at 1.0
};

// The stream at the given variable-bitrate quality (-0.1 to 1.0); throws std::runtime_error when
// the encoder refuses the format.
std::vector<uint8_t> EncodeVorbis(const Pcm& pcm, float quality = 0.5f);

}  // namespace ogg_encoder
