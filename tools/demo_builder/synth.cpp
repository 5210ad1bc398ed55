/*
 * Builds sounds from arithmetic alone. The instrument functions each return a Mono of samples at
 * kRate, and a Track mixes these into a left and a right channel at given times. The usual order
 * is to add the notes, then the room, then convert with ToPcm, since AddRoom echoes only what is
 * already in the track. Noise comes from engines with fixed or derived seeds, so equal arguments
 * repeat the same sound.
 */
#include "tools/demo_builder/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

namespace demo::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Negative times count as zero and fractions of a frame are dropped. Buffers and fades share this
// rounding, so equal times give equal lengths.
size_t FramesOf(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// A straight rise over the attack multiplied by a decay that already runs from t = 0. With a decay
// of 9 about 0.41 is left after 0.1 seconds.
double Envelope(double t, double attack, double decay) {
  return (t < attack ? t / attack : 1.0) * std::exp(-t * decay);
}

// Schroeder's reverberator: four damped combs in parallel, then two all-passes.
class Room {
 public:
  // The spread lengthens every delay line, so two rooms with different spreads echo at different
  // moments and the channels do not sound alike.
  explicit Room(size_t spread) {
    static constexpr std::array<size_t, 4> kCombs = {1557, 1617, 1491, 1422};
    static constexpr std::array<size_t, 2> kPasses = {556, 441};
    for (size_t i = 0; i < kCombs.size(); ++i) combs_[i].resize(kCombs[i] + spread);
    for (size_t i = 0; i < kPasses.size(); ++i) passes_[i].resize(kPasses[i] + spread);
  }

  float Process(float in) {
    float out = 0;
    for (size_t i = 0; i < combs_.size(); ++i) {
      std::vector<float>& line = combs_[i];
      // The slot about to be overwritten holds the value written one full line length ago, so it
      // must be read first.
      const float delayed = line[combPos_[i]];
      // The weights 0.7 and 0.3 add up to 1, so this only softens the treble. The feedback of 0.82
      // below 1 is what makes the echoes die away.
      damp_[i] = delayed * 0.7f + damp_[i] * 0.3f;
      line[combPos_[i]] = in + damp_[i] * 0.82f;
      if (++combPos_[i] == line.size()) combPos_[i] = 0;
      out += delayed;
    }
    for (size_t i = 0; i < passes_.size(); ++i) {
      std::vector<float>& line = passes_[i];
      const float delayed = line[passPos_[i]];
      line[passPos_[i]] = out + delayed * 0.5f;
      if (++passPos_[i] == line.size()) passPos_[i] = 0;
      out = delayed - out;
    }
    // Brings the sum of the four combs back to the level of one.
    return out * 0.25f;
  }

 private:
  std::array<std::vector<float>, 4> combs_;
  std::array<float, 4> damp_{};
  std::array<size_t, 4> combPos_{};
  std::array<std::vector<float>, 2> passes_;
  std::array<size_t, 2> passPos_{};
};

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880. Fractions give pitches between the
// keys.
double MidiFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

// Reads a lower-case letter, an optional # or b, and an octave: a4 gives 9 + 12 * 5 = 69 and f#3
// gives 6 + 12 * 4 = 54. A bad letter or a name under two characters throws here; a missing octave
// number makes std::stoi throw.
int NoteNumber(std::string_view name) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') throw std::runtime_error("bad note " + std::string(name));
  int note = kSteps[name[0] - 'a'];
  size_t i = 1;
  if (name[i] == '#') ++note, ++i;
  else if (name[i] == 'b' && i + 1 < name.size()) --note, ++i;
  return note + 12 * (std::stoi(std::string(name.substr(i))) + 1);
}

// A Karplus-Strong string: one period of noise goes round a delay line and is averaged with its
// neighbour on each trip, so the treble fades first. Lower brightness smooths the starting noise
// for a duller pluck.
Mono Pluck(double frequency, double seconds, double brightness) {
  Mono out(FramesOf(seconds));
  const size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / frequency));
  std::vector<float> line(period);
  std::mt19937 engine(static_cast<uint32_t>(frequency * 100));
  std::uniform_real_distribution<float> noise(-1, 1);
  float smooth = 0;
  for (float& sample : line) {
    smooth += (noise(engine) - smooth) * static_cast<float>(brightness);
    sample = smooth;
  }
  // Seconds times frequency is the number of trips round the line, so this factor alone brings the
  // level to a thousandth by the end. At 440 Hz for 2 seconds that is 880 trips at about 0.992
  // each.
  const float decay = static_cast<float>(std::pow(0.001, 1.0 / (seconds * frequency)));
  size_t pos = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t next = (pos + 1) % period;
    out[i] = line[pos];
    line[pos] = (line[pos] + line[next]) * 0.5f * decay;
    pos = next;
  }
  Fade(out, 0.002, 0.05);
  return out;
}

Mono Bell(double frequency, double seconds) {
  Mono out(FramesOf(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The upper partials are not whole multiples of the base, which gives the metallic ring, and
    // they die faster, leaving a pure tone.
    const double v = std::sin(kTwoPi * frequency * t) * std::exp(-t * 2.8) +
                     0.35 * std::sin(kTwoPi * frequency * 2.76 * t) * std::exp(-t * 6) +
                     0.15 * std::sin(kTwoPi * frequency * 5.4 * t) * std::exp(-t * 11);
    out[i] = static_cast<float>(v * std::min(1.0, t / 0.002));
  }
  Fade(out, 0, 0.1);
  return out;
}

Mono Pad(double frequency, double seconds) {
  // One cycle of five soft harmonics, read by three slightly detuned voices.
  static const std::vector<float> kCycle = [] {
    std::vector<float> cycle(2048);
    for (size_t i = 0; i < cycle.size(); ++i)
      for (int h = 1; h <= 5; ++h)
        cycle[i] += static_cast<float>(std::sin(kTwoPi * h * i / cycle.size()) / std::pow(h, 1.8));
    return cycle;
  }();
  static constexpr double kDetune[] = {-0.004, 0.0, 0.005};
  Mono out(FramesOf(seconds));
  for (const double detune : kDetune) {
    const double step = frequency * (1 + detune) * kCycle.size() / kRate;
    double position = 0;
    for (float& sample : out) {
      const size_t at = static_cast<size_t>(position);
      const float fraction = static_cast<float>(position - at);
      sample += (kCycle[at] + (kCycle[(at + 1) % kCycle.size()] - kCycle[at]) * fraction) / 3;
      // Wrapping keeps the position inside the table, so the index stays valid and the voice runs
      // on without a jump.
      position = std::fmod(position + step, static_cast<double>(kCycle.size()));
    }
  }
  // The two fades take at most a third and a half of the note, so they never overlap on short
  // ones.
  Fade(out, std::min(0.35, seconds / 3), std::min(0.5, seconds / 2));
  return out;
}

Mono Flute(double frequency, double seconds) {
  Mono out(FramesOf(seconds));
  const Mono breath = SoftNoise(seconds, 3000, static_cast<uint32_t>(frequency));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The vibrato sets in after 0.15 seconds and reaches its full 0.6 percent at 0.4.
    const double vibrato = 1 + 0.006 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, std::max(0.0, (t - 0.15) * 4));
    // Phase is summed step by step because the frequency changes; multiplying the current
    // frequency by t would bend the pitch more and more.
    phase += kTwoPi * frequency * vibrato / kRate;
    const double v = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
    out[i] = static_cast<float>(v * 0.8 + breath[i] * 0.08);
  }
  Fade(out, 0.05, std::min(0.12, seconds / 3));
  return out;
}

Mono Bass(double frequency, double seconds) {
  Mono out(FramesOf(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = static_cast<float>((std::sin(kTwoPi * frequency * t) + 0.3 * std::sin(kTwoPi * 2 * frequency * t)) *
                                Envelope(t, 0.01, 1.6));
  }
  Fade(out, 0, 0.06);
  return out;
}

Mono Taiko(double seconds, double pitch) {
  Mono out(FramesOf(seconds));
  const Mono hit = SoftNoise(0.03, 1200, static_cast<uint32_t>(pitch));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch starts at 2.2 times its final value and drops quickly, which makes the thump of a
    // struck skin.
    phase += kTwoPi * pitch * (1 + 1.2 * std::exp(-t * 30)) / kRate;
    out[i] = static_cast<float>(std::sin(phase) * Envelope(t, 0.002, 9) + (i < hit.size() ? hit[i] * 0.6 : 0));
  }
  return out;
}

Mono Shaker(double seconds, uint32_t seed) {
  Mono out(FramesOf(seconds));
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> noise(-1, 1);
  float previous = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float white = noise(engine);
    // Subtracting the previous value removes the low part of the noise and leaves a hiss.
    out[i] = static_cast<float>((white - previous) * 0.5 * Envelope(t, 0.004, 40));
    previous = white;
  }
  return out;
}

Mono SoftNoise(double seconds, double cutoff, uint32_t seed) {
  Mono out(FramesOf(seconds));
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> noise(-1, 1);
  // Turns the cutoff into the share of the distance to each new value that the state moves per
  // sample; a higher cutoff follows the noise more closely.
  const float k = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / kRate));
  float state = 0;
  for (float& sample : out) {
    state += (noise(engine) - state) * k;
    sample = state;
  }
  return out;
}

Mono Glide(double from, double to, double seconds, double decay) {
  Mono out(FramesOf(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += kTwoPi * (from + (to - from) * (t / seconds)) / kRate;
    out[i] = static_cast<float>(std::sin(phase) * Envelope(t, 0.004, decay));
  }
  Fade(out, 0, 0.02);
  return out;
}

// Fades are cut to the buffer's length, and an empty one is left alone. A fade brings the
// outermost sample to exactly zero, which avoids a click.
void Fade(Mono& samples, double in, double out) {
  const size_t fadeIn = std::min(samples.size(), FramesOf(in));
  const size_t fadeOut = std::min(samples.size(), FramesOf(out));
  for (size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
}

Track::Track(double seconds, bool loop) : loop_(loop), left_(FramesOf(seconds)), right_(FramesOf(seconds)) {}

void Track::Add(const Mono& samples, double seconds, double gain, double pan) {
  const size_t frames = Frames();
  if (frames == 0) return;
  // Maps pan from -1..1 to a quarter circle, keeping the power equal across it. In the centre both
  // factors are 1; fully to one side that channel gets about 1.41 and the other nothing.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
  const float left = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
  const float right = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
  const size_t start = FramesOf(seconds);
  for (size_t i = 0; i < samples.size(); ++i) {
    size_t at = start + i;
    if (at >= frames) {
      if (!loop_) break;
      // In a loop the tail of a late note sounds at the start: in 10 frames, four samples from
      // frame 8 land on 8, 9, 0 and 1. Without a loop the tail is cut.
      at %= frames;
    }
    left_[at] += samples[i] * left;
    right_[at] += samples[i] * right;
  }
}

void Track::AddRoom(double wet) {
  Room leftRoom(0), rightRoom(23);
  std::vector<float> leftWet(Frames()), rightWet(Frames());
  // A loop goes round twice, so that the room already rings at its start as it does at its end.
  for (int pass = loop_ ? 0 : 1; pass < 2; ++pass) {
    for (size_t i = 0; i < Frames(); ++i) {
      leftWet[i] = leftRoom.Process(left_[i]);
      rightWet[i] = rightRoom.Process(right_[i]);
    }
  }
  // The echo is mixed in only after all passes, since the second one must read the same dry
  // samples as the first.
  for (size_t i = 0; i < Frames(); ++i) {
    left_[i] += static_cast<float>(wet) * leftWet[i];
    right_[i] += static_cast<float>(wet) * rightWet[i];
  }
}

ogg_encoder::Pcm Track::ToPcm(int channels, double peak) const {
  // The tiny starting value keeps a silent track from dividing by zero. One scale serves both
  // channels, so their balance is kept.
  float loudest = 1e-6f;
  for (size_t i = 0; i < Frames(); ++i) loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
  const float scale = static_cast<float>(peak) / loudest;
  ogg_encoder::Pcm pcm{kRate, channels, {}};
  pcm.samples.reserve(Frames() * static_cast<size_t>(channels));
  for (size_t i = 0; i < Frames(); ++i) {
    pcm.samples.push_back(left_[i] * scale);
    if (channels == 2) pcm.samples.push_back(right_[i] * scale);
  }
  return pcm;
}

}  // namespace demo::synth
