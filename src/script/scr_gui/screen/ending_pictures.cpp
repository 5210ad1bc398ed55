/*
 * Plays the ending pictures through one sprite added to the screen: load, fade in, wait, fade out,
 * then the next. The music fade runs inside the same loop after the last picture, so an ending
 * count of 0 shows nothing and leaves the music alone.
 */
#include "script/scr_gui/screen/ending_pictures.h"

#include <algorithm>

#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/view_ptr.h"
#include "lib/combase/com_ptr.h"
#include "main/frame_step.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "misc/input_wait.h"
#include "misc/timer.h"
#include "platform/format.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/sound_request.h"

namespace {

constexpr uint32_t kHoldMs = 5000;
constexpr uint32_t kLastHoldMs = 20000;
constexpr int32_t kMusicFadeSteps = 40;
constexpr uint32_t kMusicFadeStepMs = 100;

// From the music level of the settings to silence in 40 steps of 100 ms, then the channel stops.
void FadeOutMusic() {
  const int32_t id = GetStreamChannelId(kMusicChannel);
  if (GetStreamState(id) != 1) return;
  // From the level the music plays at: silence stays silent while music is switched off.
  const float start = static_cast<float>(MusicLevel(g_settings));
  float level = start;
  Timer timer;
  timer.Start();
  // Frames keep running between steps; a step counts once its 100 ms have passed. The level stays
  // a float because a step is often a fraction: from 25 it falls by 0.625 to 24.375, sent as 24.
  for (int32_t step = 0; step < kMusicFadeSteps;) {
    WaitFrame();
    if (!timer.Elapsed(kMusicFadeStepMs)) continue;
    timer.Start();
    ++step;
    level = std::max(0.0f, level - start / kMusicFadeSteps);
    SetStreamVolume(id, ToAttenuation(static_cast<int32_t>(level)));
  }
  StopStreamChannel(kMusicChannel);
}

}  // namespace

void ShowEndingPictures() {
  // Declared before the sprite so that it is destroyed after it, and the sprite does not outlive
  // the surface it shows.
  ComPtr<DxDraw::DxSurface> picture;
  ViewPtr<DxDraw::DxSprite> sprite(new DxDraw::DxSprite(nullptr, nullptr, 0));
  g_screen->AddChild(sprite.get());
  for (int32_t i = 1; i <= g_endingCount; ++i) {
    const bool last = i == g_endingCount;
    // The sprite lets go of the old picture before reset releases it.
    sprite->SetSurface(nullptr);
    picture.reset(LoadScriptImage(g_scriptArchive, platform::Format(u"ed%02d", i), false));
    sprite->SetSurface(picture.get());
    sprite->SetFrame(nullptr);
    sprite->m_blend.flags = BlendLevel;
    FadeSpriteLevel(sprite.get(), 0, kCrossFadeStep);
    WaitInputTime(last ? kLastHoldMs : kHoldMs, kWaitOnPress);
    FadeSpriteLevel(sprite.get(), 255, -kCrossFadeStep);
    if (last) FadeOutMusic();
  }
}
