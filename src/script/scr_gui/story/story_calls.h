#pragma once
// What the story calls of the game layer's other screens: the title, the boxes and the backlog. The
// story reaches each through its entry here until it is linked in; tests put stand-ins in. The
// fallbacks do what the story needs when the piece is missing: no title starts a new game, and no
// box is shown (a question is answered no).
#include <cstdint>
#include <string_view>

struct StoryCalls {
  // -1 show the title again, 0 quit, 1 new game, n >= 2 load the slot numbered n - 1.
  int32_t (*titleScreen)();
  // 1 for yes, 0 for no.
  int32_t (*yesNoBox)(std::u16string_view question);
  void (*noticeBox)(std::u16string_view text, uint32_t ms);
  void (*backLog)();
};

extern StoryCalls g_storyCalls;

// Every entry back to its fallback.
void ResetStoryCalls();
