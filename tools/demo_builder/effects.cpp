// The sound effects ("se/" + name + ".ogg") and the two system sounds of "system.saf".
// INS02  a two-note chime (the sound settings' test effect, and the lucky fortune)
// SE01   a wind chime            SE02  the river, looping      SE03  insects at night, looping
// SE04   a firework              SE05  the clock tower's bell
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "lib/byte_order.h"
#include "tools/demo_builder/sounds.h"
#include "tools/demo_builder/synth.h"

namespace demo {
namespace {

using synth::Mono;
using synth::Track;

constexpr double kTwoPi = 2 * std::numbers::pi;

double Note(const char* name) { return synth::MidiFrequency(synth::NoteNumber(name)); }

ogg_encoder::Pcm Chime() {
  Track track(1.8, false);
  track.Add(synth::Bell(Note("e6"), 1.6), 0, 0.5, -0.2);
  track.Add(synth::Bell(Note("b6"), 1.5), 0.14, 0.45, 0.2);
  track.AddRoom(0.3);
  return track.ToPcm(2, 0.6);
}

ogg_encoder::Pcm WindChime() {
  Track track(2.6, false);
  std::mt19937 engine(401);
  std::uniform_real_distribution<double> pick(0, 1);
  for (int i = 0; i < 7; ++i)
    track.Add(synth::Bell(2100 + 1200 * pick(engine), 1.4), 0.05 + i * 0.18 + 0.1 * pick(engine), 0.3 - i * 0.03,
              pick(engine) - 0.5);
  track.AddRoom(0.4);
  return track.ToPcm(2, 0.5);
}

// A murmur of water: noise that swells slowly, with small bubbles; its swells fit the loop, and
// the noise runs on past the end, faded, to cross-fade into the start where the track wraps it.
ogg_encoder::Pcm River() {
  constexpr double kSeconds = 8;
  constexpr double kOverlap = 0.5;
  Track track(kSeconds, true);
  for (int channel = 0; channel < 2; ++channel) {
    Mono water = synth::SoftNoise(kSeconds + kOverlap, 900, 410 + channel);
    for (size_t i = 0; i < water.size(); ++i) {
      const double t = static_cast<double>(i) / synth::kRate;
      water[i] *= static_cast<float>(0.7 + 0.2 * std::sin(kTwoPi * t / kSeconds * 2 + channel) +
                                     0.1 * std::sin(kTwoPi * t / kSeconds * 5));
    }
    synth::Fade(water, kOverlap, kOverlap);
    track.Add(water, 0, 0.5, channel ? 0.8 : -0.8);
  }
  std::mt19937 engine(412);
  std::uniform_real_distribution<double> pick(0, 1);
  for (int i = 0; i < 26; ++i) {
    const double from = 500 + 700 * pick(engine);
    track.Add(synth::Glide(from, from * 1.6, 0.05, 40), pick(engine) * kSeconds, 0.05, pick(engine) * 2 - 1);
  }
  return track.ToPcm(2, 0.5);
}

// Crickets: trills of a high tone, each cricket with its own pitch, rate and place.
ogg_encoder::Pcm Insects() {
  constexpr double kSeconds = 6;
  Track track(kSeconds, true);
  static constexpr double kPitch[] = {4200, 4700, 3900};
  static constexpr double kPan[] = {-0.6, 0.5, 0.1};
  for (int cricket = 0; cricket < 3; ++cricket) {
    Mono trill(static_cast<size_t>(kSeconds * synth::kRate));
    // Each chirp lasts a whole number of trill periods, so the loop repeats cleanly.
    const double chirpsPerSecond = 2.0 + cricket * 0.5;
    for (size_t i = 0; i < trill.size(); ++i) {
      const double t = static_cast<double>(i) / synth::kRate;
      const double chirp = std::fmod(t * chirpsPerSecond, 1.0);
      const double gate = chirp < 0.35 ? std::sin(std::numbers::pi * chirp / 0.35) : 0.0;
      const double pulse = 0.5 + 0.5 * std::sin(kTwoPi * 40 * t);
      trill[i] = static_cast<float>(std::sin(kTwoPi * kPitch[cricket] * t) * gate * pulse);
    }
    track.Add(trill, 0, 0.2, kPan[cricket]);
  }
  track.AddRoom(0.3);
  return track.ToPcm(2, 0.35);
}

ogg_encoder::Pcm Firework() {
  Track track(3.2, false);
  track.Add(synth::Glide(90, 30, 1.4, 3), 0, 0.9);
  Mono burst = synth::SoftNoise(1.2, 700, 420);
  for (size_t i = 0; i < burst.size(); ++i) burst[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / synth::kRate * 5));
  track.Add(burst, 0, 0.8);
  std::mt19937 engine(421);
  std::uniform_real_distribution<double> pick(0, 1);
  for (int i = 0; i < 90; ++i)
    track.Add(synth::Shaker(0.03, static_cast<uint32_t>(i)), 0.5 + 2.2 * pick(engine) * pick(engine), 0.5 * pick(engine),
              pick(engine) * 2 - 1);
  track.AddRoom(0.5);
  return track.ToPcm(2, 0.8);
}

// A large bell: inharmonic partials that die away at their own rates, and the strike.
ogg_encoder::Pcm TowerBell() {
  constexpr double kSeconds = 6;
  static constexpr double kPartials[][3] = {// ratio, level, decay per second
                                            {0.5, 0.6, 0.5}, {1.0, 1.0, 0.7}, {1.19, 0.5, 1.0}, {1.56, 0.4, 1.3},
                                            {2.0, 0.35, 1.6}, {2.74, 0.25, 2.4}, {3.76, 0.15, 3.5}};
  Mono bell(static_cast<size_t>(kSeconds * synth::kRate));
  for (size_t i = 0; i < bell.size(); ++i) {
    const double t = static_cast<double>(i) / synth::kRate;
    double v = 0;
    for (const auto& [ratio, level, decay] : kPartials)
      v += level * std::sin(kTwoPi * 196 * ratio * t) * std::exp(-t * decay) * (1 + 0.05 * std::sin(kTwoPi * 2.5 * t));
    bell[i] = static_cast<float>(v * std::min(1.0, t / 0.003));
  }
  synth::Fade(bell, 0, 0.8);
  Track track(kSeconds + 0.5, false);
  track.Add(bell, 0, 0.6);
  Mono strike = synth::SoftNoise(0.08, 2500, 430);
  synth::Fade(strike, 0, 0.07);
  track.Add(strike, 0, 0.4);
  track.AddRoom(0.5);
  return track.ToPcm(2, 0.8);
}

// RIFF/WAVE with one "fmt " chunk (16-bit PCM) and one "data" chunk.
std::vector<uint8_t> WaveFile(const ogg_encoder::Pcm& pcm) {
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(pcm.channels);
  std::vector<uint8_t> file(44 + dataBytes);
  uint8_t* p = file.data();
  std::copy_n("RIFF", 4, p);
  StoreU32(p + 4, 36 + dataBytes);
  std::copy_n("WAVEfmt ", 8, p + 8);
  StoreU32(p + 16, 16);
  StoreU16(p + 20, 1);
  StoreU16(p + 22, channels);
  StoreU32(p + 24, pcm.rate);
  StoreU32(p + 28, pcm.rate * channels * 2);
  StoreU16(p + 32, static_cast<uint16_t>(channels * 2));
  StoreU16(p + 34, 16);
  std::copy_n("data", 4, p + 36);
  StoreU32(p + 40, dataBytes);
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    StoreU16(p + 44 + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(pcm.samples[i], -1.0f, 1.0f) * 32767))));
  return file;
}

// A short two-step blip: up for a choice made, down for one taken back.
ogg_encoder::Pcm Blip(double first, double second) {
  Track track(0.2, false);
  track.Add(synth::Glide(first, first, 0.07, 30), 0, 0.5);
  track.Add(synth::Glide(second, second, 0.11, 25), 0.06, 0.5);
  return track.ToPcm(1, 0.5);
}

}  // namespace

std::vector<SoundJob> EffectSounds(const std::vector<std::u16string>& story) {
  return RecipeSounds(u"se/",
                      {{u"INS02", Chime}, {u"SE01", WindChime}, {u"SE02", River}, {u"SE03", Insects},
                       {u"SE04", Firework}, {u"SE05", TowerBell}},
                      story);
}

std::vector<SoundJob> SystemSounds() {
  return {{u"SUBMIT.WAV", [] { return WaveFile(Blip(880, 1320)); }},
          {u"CANCEL.WAV", [] { return WaveFile(Blip(660, 440)); }}};
}

}  // namespace demo
