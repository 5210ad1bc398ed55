#pragma once
// The demo's data sets, written under the build folder:
//   data/system.saf, data/script.saf, data/sound.saf       the demo game as the program reads it
//   demo-folders/system.saf, demo-folders/script/{data,sound}/   the same game as plain folders
//   bench-data/{system,script,sound}.saf                      the benchmark's small data set
#include <filesystem>

namespace demo {

// Builds everything from the sources in the demo folder; throws with the reason on a failure.
void BuildDataSets(const std::filesystem::path& demoFolder, const std::filesystem::path& buildFolder);

}  // namespace demo
