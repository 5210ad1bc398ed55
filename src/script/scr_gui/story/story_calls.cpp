#include "script/scr_gui/story/story_calls.h"

namespace {

constexpr int32_t kNewGame = 1;

constexpr StoryCalls kFallbacks = {
    .titleScreen = [] { return kNewGame; },
};

}  // namespace

StoryCalls g_storyCalls = kFallbacks;

void ResetStoryCalls() { g_storyCalls = kFallbacks; }
