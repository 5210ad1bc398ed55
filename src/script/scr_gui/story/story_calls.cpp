#include "script/scr_gui/story/story_calls.h"

namespace {

constexpr int32_t kNewGame = 1;

constexpr StoryCalls kFallbacks = {
    .titleScreen = [] { return kNewGame; },
    .readSystemData = [](ScriptStateGroup_App&) {},
    .writeSystemData = [](ScriptStateGroup_App&) {},
    .loadGameSlot = [](int32_t) {},
    .buildGameScreen = [](ScriptStateGroup_App&) {},
    .releaseGameScreen = [] {},
};

}  // namespace

StoryCalls g_storyCalls = kFallbacks;

void ResetStoryCalls() { g_storyCalls = kFallbacks; }
