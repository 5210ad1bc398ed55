#pragma once
// What the story calls of the game layer's other screens: the title. The story reaches it through
// its entry here until it is linked in; tests put stand-ins in. The fallback does what the story
// needs when the piece is missing: no title starts a new game.
#include <cstdint>

struct StoryCalls {
  // -1 show the title again, 0 quit, 1 new game, n >= 2 load the slot numbered n - 1.
  int32_t (*titleScreen)();
};

extern StoryCalls g_storyCalls;

// Every entry back to its fallback.
void ResetStoryCalls();
