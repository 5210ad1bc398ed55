#pragma once
// Every sound of the demo: the looping music, the effects, the voices and the two system sounds,
// each a job that synthesises and encodes one member.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <map>

#include "tools/demo_builder/scenario.h"
#include "tools/ogg_encoder.h"

namespace demo {

struct SoundJob {
  std::u16string path;  // the member path, e.g. "bgm/M01.ogg" or "SUBMIT.WAV"
  std::function<std::vector<uint8_t>()> make;
};

using Recipe = ogg_encoder::Pcm (*)();
// One job per recipe, encoding folder + name + ".ogg"; throws when the story asks for a name that
// no recipe makes.
std::vector<SoundJob> RecipeSounds(std::u16string_view folder, const std::map<std::u16string, Recipe>& recipes,
                                   const std::vector<std::u16string>& asked);

// "bgm/" + name + ".ogg" for the title, the album and every piece the story plays; throws when the
// story asks for a piece that is not composed.
std::vector<SoundJob> MusicSounds(const std::vector<std::u16string>& story);
// "se/" + name + ".ogg" for the test effect "INS02" and every effect the story plays.
std::vector<SoundJob> EffectSounds(const std::vector<std::u16string>& story);
// "voice/" + name + ".ogg": each voice murmurs the syllables of its line; and the test voice "V_TEST".
std::vector<SoundJob> VoiceSounds(const std::vector<VoiceLine>& voices);
// "SUBMIT.WAV" and "CANCEL.WAV" as RIFF/WAVE.
std::vector<SoundJob> SystemSounds();

}  // namespace demo
