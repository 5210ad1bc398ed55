#pragma once
// What the story calls of the game layer's other screens through a seam: the title, which the
// story's tests replace with a stand-in that answers at once. By default it is the title itself.
#include <cstdint>

struct StoryCalls {
  // -1 show the title again, 0 quit, 1 new game, n >= 2 load the slot numbered n - 1.
  int32_t (*titleScreen)();
};

extern StoryCalls g_storyCalls;

// Every entry back to the screen itself.
void ResetStoryCalls();
