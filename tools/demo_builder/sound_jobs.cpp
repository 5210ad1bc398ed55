/*
 * Turns a table of recipes into encoding jobs, after checking every asked name, so a missing one
 * throws before any job exists. Sound is synthesised only when a job's make is called.
 */
#include <stdexcept>

#include "platform/utf8.h"
#include "tools/demo_builder/sounds.h"

namespace demo {

std::vector<SoundJob> RecipeSounds(std::u16string_view folder, const std::map<std::u16string, Recipe>& recipes,
                                   const std::vector<std::u16string>& asked) {
  for (const std::u16string& name : asked)
    if (!recipes.contains(name))
      throw std::runtime_error("the story plays " + platform::Utf16ToUtf8(folder) + platform::Utf16ToUtf8(name) +
                               ", which nothing makes");
  std::vector<SoundJob> jobs;
  for (const auto& recipe : recipes) {
    // Copying the function pointer lets a job outlive the map.
    const Recipe make = recipe.second;
    jobs.push_back({std::u16string(folder) + recipe.first + u".ogg", [make] { return ogg_encoder::EncodeVorbis(make(), 0.3f); }});
  }
  return jobs;
}

}  // namespace demo
