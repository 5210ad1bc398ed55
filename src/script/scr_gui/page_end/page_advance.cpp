/*
 * Tells a page end whether to wait for a click, and paces the pages that pass without one. When a
 * mode ends here, its variable is cleared before true is returned, so the caller, which lights the
 * skip and auto buttons afterwards, shows it as off.
 */
#include "script/scr_gui/page_end/page_advance.h"

#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/settings.h"
#include "misc/input_wait.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/story/read_pages.h"
#include "sound/stream_channel.h"

namespace {

constexpr uint32_t kSkipPauseMs = 100;

bool SkipAwaitsClick(int32_t nextPage) {
  if (g_settings.TextSkip1 && !IsPageRead(nextPage)) {
    g_skipMode = 0;
    return true;
  }
  switch (g_skipMode) {
    case 1:
      // Zero means the pause ran out without input, so skipping goes on.
      if (WaitInputTime(kSkipPauseMs, kWaitOnPress | kWaitOnHold) == 0) return false;
      g_skipMode = 0;
      return true;
    case 2:
      WaitFrame();
      // Shift is looked at afresh at each page end, after a new frame, so letting go stops the
      // skipping there.
      if (g_input.held & kInputShiftKeys) {
        WaitInputTime(kSkipPauseMs, 0);
        return false;
      }
      g_skipMode = 0;
      return true;
    default:
      return true;
  }
}

bool AutoAwaitsClick(uint32_t holdDelay) {
  while (IsStreamPlaying(GetStreamChannelId(kVoiceChannel)) == 1) {
    WaitFrame();
    if (g_input.pressed & kInputLeftButton) {
      g_autoMode = 0;
      break;
    }
  }
  // A hold delay of 30 gives 60 ms.
  const uint32_t wait = holdDelay == 0 ? kSkipPauseMs : 2 * holdDelay;
  if (!(WaitInputTime(wait, kWaitOnPress | kWaitOnHold) & kInputLeftButton)) return false;
  g_autoMode = 0;
  return true;
}

}  // namespace

bool AwaitsClick(int32_t nextPage, uint32_t holdDelay) {
  if (g_skipMode != 0) return SkipAwaitsClick(nextPage);
  if (g_autoMode == 1) return AutoAwaitsClick(holdDelay);
  return true;
}
