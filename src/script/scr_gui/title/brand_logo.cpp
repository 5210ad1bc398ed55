/*
 * Shows one picture of the script archive as a sprite and blocks until it has faded in, been held
 * and faded out. Both fades run through one ramp that redraws the sprite at a new blend level
 * before each frame wait. Picture and sprite belong to the function, and the sprite, declared
 * later, is destroyed first.
 */
#include "script/scr_gui/title/brand_logo.h"

#include <algorithm>

#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/view_ptr.h"
#include "lib/combase/com_ptr.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/shell_globals.h"
#include "misc/input_wait.h"
#include "script/scr_gui/screen/script_image.h"

namespace {

constexpr int32_t kFadeStep = 4;
constexpr uint32_t kHoldMs = 5000;

// From the level by step, one frame a level, to the end level; a click jumps to it.
void FadeLogo(DxDraw::DxSprite& sprite, int32_t from, int32_t step) {
  const int32_t last = step > 0 ? 255 : 0;
  // The clamp makes the end level reachable, as 255 is no multiple of 4: going up the levels run
  // 0, 4, ... 252, 255, going down 255, 251, ... 3, 0. Without it the test for the last level
  // would not match.
  for (int32_t level = from;; level = std::clamp(level + step, 0, 255)) {
    sprite.m_blend.level = level;
    sprite.AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
    WaitFrame();
    // Tested after the wait, so even a clicked fade has drawn one frame at its current level.
    if (g_input.pressed & kInputLeftButton) {
      sprite.m_blend.level = last;
      sprite.AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
      return;
    }
    if (level == last) return;
  }
}

}  // namespace

void ShowBrandLogo() {
  const ComPtr<DxDraw::DxSurface> picture(LoadScriptImage(g_scriptArchive, u"brand", false));
  const ViewPtr<DxDraw::DxSprite> sprite(new DxDraw::DxSprite(picture.get(), nullptr, BlendLevel));
  g_screen->AddChild(sprite.get());
  FadeLogo(*sprite, 0, kFadeStep);
  WaitInputTime(kHoldMs, kWaitOnPress);
  FadeLogo(*sprite, 255, -kFadeStep);
}
