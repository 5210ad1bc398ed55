#pragma once
// The title: its background and six buttons faded in over 16 frames, with the title music; the
// manual, a new game (asking whether to skip the prologue once it has been read), a saved game,
// the settings and extras menus, and quitting.
#include <cstdint>

// -1 show the title again, 0 quit, 1 new game, n >= 2 load the slot numbered n - 1. A menu request
// while it runs ends it too: back to the title gives -1, a load the requested slot index + 2.
int32_t TitleScreen();
