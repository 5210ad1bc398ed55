// The demo's music, written as notes and played by the synthesiser; every piece loops without a
// seam. TITLE (the title, the extras and the replay), ALBUM (the CG album, a music box), and the
// story's M01 (the town by day), M02 (the festival) and M03 (the night).
#include <functional>
#include <sstream>

#include "tools/demo_builder/sounds.h"
#include "tools/demo_builder/synth.h"

namespace demo {
namespace {

using synth::Mono;
using synth::Track;

// Space-separated timed tokens "name:beats"; a token without ":beats" lasts as long as the one
// before it. Calls add(name, start beat, length) for each.
void ForEachTimed(std::string_view text, double length, const std::function<void(const std::string&, double, double)>& add) {
  std::istringstream in{std::string(text)};
  double beat = 0;
  for (std::string token; in >> token;) {
    const size_t colon = token.find(':');
    if (colon != std::string::npos) length = std::stod(token.substr(colon + 1));
    add(token.substr(0, colon), beat, length);
    beat += length;
  }
}

struct Note {
  double beat;
  double beats;
  int midi;  // -1 for a rest
};

// Notes "f#5:1", "a5", and rests "r:2".
std::vector<Note> Notes(std::string_view text) {
  std::vector<Note> notes;
  ForEachTimed(text, 1, [&](const std::string& name, double beat, double length) {
    notes.push_back({beat, length, name == "r" ? -1 : synth::NoteNumber(name)});
  });
  return notes;
}

struct Chord {
  double beat;
  double beats;
  int root;  // in octave 3
  std::vector<int> tones;  // the triad (and seventh) from the root
};

// Chords "D:4", "Bm:2", "A7:2".
std::vector<Chord> Chords(std::string_view text) {
  std::vector<Chord> chords;
  ForEachTimed(text, 4, [&](const std::string& name, double beat, double length) {
    const size_t rootLength = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
    std::string root = name.substr(0, rootLength);
    root[0] = static_cast<char>(root[0] - 'A' + 'a');
    const std::string quality = name.substr(rootLength);
    std::vector<int> tones{0, quality.starts_with("m") ? 3 : 4, 7};
    if (quality.ends_with("7")) tones.push_back(10);
    chords.push_back({beat, length, synth::NoteNumber(root + "3"), tones});
  });
  return chords;
}

using Instrument = std::function<Mono(double frequency, double seconds)>;

struct Score {
  double beat;  // seconds per beat
  Track& track;

  void Play(const std::vector<Note>& notes, const Instrument& instrument, double gain, double pan, int transpose = 0,
            double ring = 1.0) {
    for (const Note& note : notes)
      if (note.midi >= 0)
        track.Add(instrument(synth::MidiFrequency(note.midi + transpose), note.beats * beat * ring + 0.05),
                  note.beat * beat, gain, pan);
  }
  void Pads(const std::vector<Chord>& chords, double gain) {
    for (const Chord& chord : chords)
      for (size_t i = 0; i < chord.tones.size(); ++i)
        track.Add(synth::Pad(synth::MidiFrequency(chord.root + 12 + chord.tones[i]), chord.beats * beat + 0.4), chord.beat * beat,
                  gain, i == 0 ? -0.4 : i == 1 ? 0.4 : 0);
  }
  // The chord's tones one after the other, a step of beats apart, going up the pattern (indexes
  // into the triad over two octaves).
  void Arpeggio(const std::vector<Chord>& chords, double step, std::vector<int> pattern, const Instrument& instrument,
                double gain, int octave = 12) {
    for (const Chord& chord : chords) {
      for (int i = 0; i * step < chord.beats - 1e-9; ++i) {
        const int index = pattern[static_cast<size_t>(i) % pattern.size()];
        const int tone = chord.tones[static_cast<size_t>(index) % 3] + 12 * (index / 3);
        track.Add(instrument(synth::MidiFrequency(chord.root + octave + tone), step * beat * 3), (chord.beat + i * step) * beat,
                  gain, (i % 2 ? 0.35 : -0.35));
      }
    }
  }
  void BassLine(const std::vector<Chord>& chords, double every, double gain) {
    for (const Chord& chord : chords)
      for (double b = 0; b < chord.beats - 1e-9; b += every)
        track.Add(synth::Bass(synth::MidiFrequency(chord.root - 12), every * beat * 0.9), (chord.beat + b) * beat, gain);
  }
};

Instrument PluckOf(double brightness, double seconds = 0) {
  return [brightness, seconds](double f, double s) { return synth::Pluck(f, seconds > 0 ? seconds : s, brightness); };
}
Instrument BellOf(double seconds) {
  return [seconds](double f, double) { return synth::Bell(f, seconds); };
}
const Instrument kFlute = [](double f, double s) { return synth::Flute(f, s); };

double Beats(const std::vector<Chord>& chords) { return chords.back().beat + chords.back().beats; }

// A piece over its chords at the tempo: the arrangement adds the parts, then the room rings.
ogg_encoder::Pcm Piece(std::string_view chordText, double bpm, double room, double peak,
                       const std::function<void(Score&, const std::vector<Chord>&)>& arrange) {
  const auto chords = Chords(chordText);
  const double beat = 60.0 / bpm;
  Track track(Beats(chords) * beat, true);
  Score score{beat, track};
  arrange(score, chords);
  track.AddRoom(room);
  return track.ToPcm(2, peak);
}

ogg_encoder::Pcm Title() {
  return Piece("D:4 Bm G A D Bm Em:2 A D:4", 76, 0.35, 0.7, [](Score& score, const auto& chords) {
    score.Pads(chords, 0.05);
    score.Arpeggio(chords, 0.5, {0, 1, 2, 4, 3, 4, 2, 1}, PluckOf(0.5, 1.6), 0.16);
    score.BassLine(chords, 2, 0.22);
    score.Play(Notes("f#5:1 a5 b5:1.5 a5:0.5 f#5:2 e5:1 d5 e5 f#5 a5 b5 a5:3 r:1 "
                     "d6:1 b5 a5:1.5 f#5:0.5 a5:2 b5:1 f#5 e5 f#5 e5 c#5 d5:3 r:1"),
               BellOf(2.2), 0.2, 0.1);
  });
}

// A music box in three-four time.
ogg_encoder::Pcm Album() {
  return Piece("F:3 C Dm Bb F C Bb C F C Dm Am Bb C F F", 104, 0.3, 0.65, [](Score& score, const auto& chords) {
    score.Arpeggio(chords, 1, {0, 3, 4}, PluckOf(0.35, 1.0), 0.12, 0);
    score.Play(Notes("a5:1 c6 f6 e6:2 d6:1 c6 a5 f5 d6:2 c6:1 a5 c6 f6 g6:2 e6:1 f6 d6 bb5 c6:3 "
                     "a5:1 bb5 c6 g5 a5 bb5 a5 f5 d5 e5:2 c5:1 d5 f5 bb5 g5 c6 e6 f6:3 r:3"),
               BellOf(1.6), 0.24, 0.15);
  });
}

ogg_encoder::Pcm TownByDay() {
  return Piece("G:4 Em C D G Em C:2 D G:4", 100, 0.25, 0.7, [](Score& score, const auto& chords) {
    score.Arpeggio(chords, 0.5, {0, 1, 2, 1, 3, 1, 2, 1}, PluckOf(0.6, 1.2), 0.15);
    score.BassLine(chords, 1, 0.16);
    score.Play(Notes("b4:1 d5 g5 f#5:0.5 e5 d5:2 b4:1 g4 e5 g5 c6 b5:0.5 a5 a5:3 r:1 "
                     "b5:1 a5 g5 d5 e5 g5 b5:2 a5:1 g5 f#5 a5 g5:3 r:1"),
               kFlute, 0.2, 0.05);
  });
}

// Taiko, a shaker and a bamboo flute.
ogg_encoder::Pcm Festival() {
  return Piece("Am:4 G Am Em Am G F:2 G Am:4", 120, 0.2, 0.72, [](Score& score, const auto& chords) {
    for (int bar = 0; bar < static_cast<int>(Beats(chords) / 4); ++bar) {
      const double at = bar * 4 * score.beat;
      for (const double b : {0.0, 2.0}) score.track.Add(synth::Taiko(0.7, 70), at + b * score.beat, 0.5);
      for (const double b : {1.5, 3.0, 3.5}) score.track.Add(synth::Taiko(0.3, 140), at + b * score.beat, 0.22, 0.3);
      for (int e = 0; e < 8; ++e)
        score.track.Add(synth::Shaker(0.12, static_cast<uint32_t>(bar * 8 + e)), at + e * 0.5 * score.beat,
                        e % 2 ? 0.05 : 0.09, 0.5);
    }
    score.Arpeggio(chords, 1, {0, 2, 1, 2}, PluckOf(0.9, 0.5), 0.12);
    score.BassLine(chords, 2, 0.18);
    score.Play(Notes("a5:0.5 c6 d6:1 e6 d6:0.5 c6 a5:1 g5 a5:2 c6:0.5 d6 e6:1 g6 e6 d6:2 c6:1 a5 "
                     "e6:0.5 g6 a6:1 g6 e6 d6 c6 d6:2 c6:0.5 a5 g5:1 a5 c6 a5:3 r:1"),
               kFlute, 0.18, -0.1);
  });
}

ogg_encoder::Pcm Night() {
  return Piece("Am:4 F C G Am F Dm:2 G C:4", 64, 0.45, 0.65, [](Score& score, const auto& chords) {
    score.Pads(chords, 0.06);
    score.Arpeggio(chords, 1, {0, 1, 2, 1}, PluckOf(0.3, 2.5), 0.14);
    score.BassLine(chords, 4, 0.18);
    score.Play(Notes("e5:2 a5:1 g5 f5:2 c5 e5:1 g5 c6 b5 d5:4 e5:2 a5:1 b5 c6:2 a5 f5:1 a5 g5 b4 c5:4"),
               PluckOf(0.45), 0.2, 0.1, 0, 1.5);
    for (const double b : {0.0, 16.0})
      score.track.Add(synth::Bell(synth::MidiFrequency(synth::NoteNumber("e6")), 3), b * score.beat, 0.08, 0.5);
  });
}

}  // namespace

std::vector<SoundJob> MusicSounds(const std::vector<std::u16string>& story) {
  return RecipeSounds(u"bgm/", {{u"TITLE", Title}, {u"ALBUM", Album}, {u"M01", TownByDay}, {u"M02", Festival}, {u"M03", Night}},
                      story);
}

}  // namespace demo
