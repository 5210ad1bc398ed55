#pragma once
// A small synthesiser for the demo's music, effects and voices: instruments that render one note
// into mono samples, and a stereo track that mixes them, adds a room and, for music that loops,
// wraps whatever rings past the end around to the start, so the loop has no seam.
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/ogg_encoder.h"

namespace demo::synth {

constexpr uint32_t kRate = 44100;
using Mono = std::vector<float>;

double MidiFrequency(double midi);
// "c4", "f#5", "bb3" as a MIDI note number (c4 = 60).
int NoteNumber(std::string_view name);

// Instruments.
Mono Pluck(double frequency, double seconds, double brightness);  // a plucked string
Mono Bell(double frequency, double seconds);                      // a music-box bell
Mono Pad(double frequency, double seconds);                       // a soft held chord tone
Mono Flute(double frequency, double seconds);                     // a bamboo flute
Mono Bass(double frequency, double seconds);
Mono Taiko(double seconds, double pitch);
Mono Shaker(double seconds, uint32_t seed);
// Noise coloured by a one-pole low-pass at cutoff Hz.
Mono SoftNoise(double seconds, double cutoff, uint32_t seed);
// A tone gliding from one frequency to another with an exponential fade.
Mono Glide(double from, double to, double seconds, double decay);

// Multiplies the samples by a fade in and a fade out, in seconds.
void Fade(Mono& samples, double in, double out);

class Track {
 public:
  Track(double seconds, bool loop);

  size_t Frames() const { return left_.size(); }
  // Mixes mono samples in from the second given, at the gain, panned from -1 (left) to 1 (right).
  void Add(const Mono& samples, double seconds, double gain, double pan = 0);
  // A room: wet is the level of the reverberation.
  void AddRoom(double wet);
  // The samples scaled so that the loudest one reaches peak; mono tracks take the left channel.
  ogg_encoder::Pcm ToPcm(int channels, double peak) const;

 private:
  bool loop_;
  std::vector<float> left_, right_;
};

}  // namespace demo::synth
