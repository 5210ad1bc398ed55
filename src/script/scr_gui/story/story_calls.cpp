/*
 * Keeps the story's calls to other screens in one replaceable global, which starts as, and can be
 * reset to, the fallback table.
 */
#include "script/scr_gui/story/story_calls.h"

#include "script/scr_gui/title/title_screen.h"

namespace {

constexpr StoryCalls kFallbacks = {
    .titleScreen = &TitleScreen,
};

}  // namespace

StoryCalls g_storyCalls = kFallbacks;

void ResetStoryCalls() { g_storyCalls = kFallbacks; }
