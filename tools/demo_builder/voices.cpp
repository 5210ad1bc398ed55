// The voices: each murmurs its line, a syllable for each kana (two for a kanji), with the vowels
// of the kana, pauses at the punctuation and a rise at a question, in the speaker's own pitch and
// colour. The voice's first letter names the speaker: A 灯, B 詩織, C 千代.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string_view>

#include "tools/demo_builder/sounds.h"
#include "tools/demo_builder/synth.h"

namespace demo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kSyllable = 0.095;
constexpr double kLongest = 3.2;

struct Speaker {
  double pitch;
  double formants;  // scale of the vowel formants: a smaller mouth sounds brighter
  double breath;
  double tremble;   // the unsteadiness of an older voice
};

Speaker SpeakerOf(char16_t letter) {
  switch (letter) {
    case u'A': return {290, 1.15, 0.04, 0};
    case u'B': return {236, 1.08, 0.09, 0};
    case u'C': return {186, 1.0, 0.06, 0.035};
    default: return {260, 1.1, 0.05, 0};
  }
}

enum Vowel { kA, kI, kU, kE, kO, kN, kPause };

constexpr std::array<std::array<double, 3>, 6> kFormants = {{
    {850, 1220, 2800}, {320, 2600, 3300}, {380, 1500, 2500}, {520, 2100, 2900}, {500, 900, 2700}, {280, 1700, 2600}}};

struct Syllable {
  Vowel vowel;
  double seconds;
  bool consonant;
};

// The vowel of a kana, from its place in the syllabary.
Vowel KanaVowel(char16_t c) {
  static constexpr std::u16string_view kRows[] = {
      u"あかがさざただなはばぱまやらわぁゃ", u"いきぎしじちぢにひびぴみりぃ", u"うくぐすずつづぬふぶぷむゆるぅゅ",
      u"えけげせぜてでねへべぺめれぇ", u"おこごそぞとどのほぼぽもよろをぉょ"};
  if (c >= u'ァ' && c <= u'ヶ') c = static_cast<char16_t>(c - 0x60);  // katakana as hiragana
  if (c == u'ん') return kN;
  for (int v = 0; v < 5; ++v)
    if (kRows[v].find(c) != std::u16string_view::npos) return static_cast<Vowel>(v);
  return kPause;
}

// A kana sounded without a consonant before its vowel.
bool IsBareVowel(char16_t c) { return std::u16string_view(u"あいうえおんアイウエオンぁぃぅぇぉ").find(c) != std::u16string_view::npos; }

std::vector<Syllable> Syllables(std::u16string_view text) {
  if (text.starts_with(u"【")) text.remove_prefix(std::min(text.size(), text.find(u"】") + 1));
  std::vector<Syllable> out;
  double total = 0;
  auto add = [&](Vowel vowel, double seconds, bool consonant) {
    if (total + seconds > kLongest) return;
    out.push_back({vowel, seconds, consonant});
    total += seconds;
  };
  for (const char16_t c : text) {
    if (c == u'、' || c == u'，') add(kPause, 0.12, false);
    else if (c == u'。' || c == u'！' || c == u'？') add(kPause, 0.2, false);
    else if (c == u'…' || c == u'―') add(kPause, 0.13, false);
    else if (c == u'っ' || c == u'ッ') add(kPause, 0.05, false);
    else if (c == u'ー' && !out.empty()) add(out.back().vowel, kSyllable, false);
    else if (const Vowel v = KanaVowel(c); v != kPause) add(v, kSyllable, !IsBareVowel(c));
    else if (c >= 0x4E00 && c <= 0x9FFF) {
      add(static_cast<Vowel>(c % 5), kSyllable, true);
      add(static_cast<Vowel>(c / 5 % 5), kSyllable, c % 3 == 0);
    } else if (c == u'#') add(kA, kSyllable, true);
  }
  return out;
}

// A two-pole resonator tuned per sample.
struct Resonator {
  double y1 = 0, y2 = 0;
  double Process(double x, double frequency, double bandwidth) {
    const double r = std::exp(-std::numbers::pi * bandwidth / synth::kRate);
    const double y = (1 - r) * x + 2 * r * std::cos(kTwoPi * frequency / synth::kRate) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

ogg_encoder::Pcm Murmur(const Speaker& speaker, std::u16string_view text, uint32_t seed) {
  std::vector<Syllable> syllables = Syllables(text);
  if (syllables.empty()) syllables = {{kA, kSyllable, false}, {kO, kSyllable, true}};
  const bool question = text.find(u'？') != std::u16string_view::npos;
  double length = 0.1;
  for (const Syllable& s : syllables) length += s.seconds;
  synth::Mono out(static_cast<size_t>(length * synth::kRate));
  const synth::Mono breath = synth::SoftNoise(length, 4000, seed);
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> wobble(-1, 1);
  std::array<Resonator, 3> tract;
  std::array<double, 3> formants = kFormants[kA];
  double phase = 0, level = 0;
  size_t i = 0;
  double start = 0;
  for (size_t n = 0; n < syllables.size(); ++n) {
    const Syllable& s = syllables[n];
    const double lift = 1 + 0.05 * wobble(engine);
    const size_t end = std::min(out.size(), static_cast<size_t>((start + s.seconds) * synth::kRate));
    for (; i < end; ++i) {
      const double t = static_cast<double>(i) / synth::kRate;
      const double progress = t / length;
      const double local = (t - start) / s.seconds;
      // Pitch falls over the phrase and rises again at the end of a question.
      double pitch = speaker.pitch * lift * (1.08 - 0.16 * progress) * (1 + speaker.tremble * std::sin(kTwoPi * 6 * t));
      if (question && progress > 0.7) pitch *= 1 + (progress - 0.7) * 0.8;
      const double target = s.vowel == kPause ? 0.0 : (s.vowel == kN ? 0.5 : 1.0) * std::min({1.0, local / 0.15, (1 - local) / 0.25 + 0.2});
      level += (target - level) * 0.004;
      if (s.vowel != kPause)
        for (int f = 0; f < 3; ++f) formants[f] += (kFormants[s.vowel][f] * speaker.formants - formants[f]) * 0.003;
      // The glottal source: harmonics falling off, summed by the sine recurrence.
      phase = std::fmod(phase + kTwoPi * pitch / synth::kRate, kTwoPi);
      const double c = 2 * std::cos(phase);
      double previous = 0, current = std::sin(phase), source = 0;
      const int harmonics = static_cast<int>(5000 / pitch);
      for (int h = 1; h <= harmonics; ++h) {
        source += current / h;
        const double next = c * current - previous;
        previous = current;
        current = next;
      }
      double x = source * level;
      if (s.consonant && local < 0.14) x += breath[i] * 2.5 * (0.14 - local) / 0.14;
      x += breath[i] * speaker.breath * level * 4;
      const double voice = tract[0].Process(x, formants[0], 90) * 1.0 + tract[1].Process(x, formants[1], 110) * 0.6 +
                           tract[2].Process(x, formants[2], 140) * 0.3;
      out[i] = static_cast<float>(voice);
    }
    start += s.seconds;
  }
  synth::Fade(out, 0.01, 0.08);
  synth::Track track(length, false);
  track.Add(out, 0, 1.0);
  return track.ToPcm(1, 0.6);
}

}  // namespace

std::vector<SoundJob> VoiceSounds(const std::vector<VoiceLine>& voices) {
  std::vector<SoundJob> jobs;
  std::vector<std::u16string> made;
  uint32_t seed = 500;
  for (const VoiceLine& voice : voices) {
    // A voice written twice in the story is one member, with the line it first goes with.
    if (std::find(made.begin(), made.end(), voice.name) != made.end()) continue;
    made.push_back(voice.name);
    const Speaker speaker = SpeakerOf(voice.name.empty() ? u'?' : voice.name[0]);
    jobs.push_back({u"voice/" + voice.name + u".ogg", [speaker, text = voice.text, seed] {
                      return ogg_encoder::EncodeVorbis(Murmur(speaker, text, seed), 0.3f);
                    }});
    ++seed;
  }
  jobs.push_back({u"voice/V_TEST.ogg", [] {
                    return ogg_encoder::EncodeVorbis(Murmur(SpeakerOf(u'?'), u"ボイステストです。", 499), 0.3f);
                  }});
  return jobs;
}

}  // namespace demo
