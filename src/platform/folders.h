#pragma once
// Where the program lives and where its per-user data goes.
#include <string>

namespace platform {

// The folder of the running program (/proc/self/exe), with a trailing '/'.
std::u16string ExecutableFolder();

// $XDG_DATA_HOME (default ~/.local/share) + "/tovarin/kovani_trial", without a trailing '/';
// empty when neither XDG_DATA_HOME nor HOME is set. The folder is not created here.
std::u16string UserDataFolder();

}  // namespace platform
