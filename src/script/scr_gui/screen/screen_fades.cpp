/*
 * Moves the picture on screen from one state to the next by changing a sprite's blend level frame
 * by frame. The fades end by copying the compose surface into the picture surface, after which the
 * picture sprite draws plainly again. g_redrawFlags links the calls: a turn to black or white sets
 * a bit that makes the next cross-fade slow, and showing the pending picture clears both bits.
 */
#include "script/scr_gui/screen/screen_fades.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/view_ptr.h"
#include "main/frame_step.h"
#include "main/settings.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/script_exception.h"

namespace {

constexpr int32_t kFullLevel = 255;

void RequestRedraw(DxDraw::DxSprite* sprite) { sprite->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced); }

// The compose surface becomes the picture, drawn plainly.
void TakeComposedPicture(bool show) {
  // Copied, not swapped, so the compose surface keeps its content and the next layers can be drawn
  // over it.
  PictureSurface()->Blt(0, 0, g_composeSurface, nullptr, nullptr, nullptr);
  g_pictureSprite->m_blend.flags = BlendCopy;
  if (show) g_pictureSprite->Show();
  RequestRedraw(g_pictureSprite);
}

// A sprite of the compose surface over the picture, in the picture's layer, for one fade.
ViewPtr<DxDraw::DxSprite> ComposeFadeSprite() {
  ViewPtr<DxDraw::DxSprite> sprite(new DxDraw::DxSprite(g_composeSurface, nullptr, BlendLevel));
  g_layerGroups[kPictureLayer]->AddChild(sprite.get());
  return sprite;
}

}  // namespace

void FadeSpriteLevel(std::span<DxDraw::DxSprite* const> sprites, int32_t from, int32_t step) {
  // The step must not be 0, and its sign picks the end level. From 0 by 16 the levels run 0, 16 to
  // 240, then 256 cut to 255: 17 frames. From 255 by -2 they run down to 1, then -1 cut to 0: 129
  // frames.
  const int32_t last = step > 0 ? kFullLevel : 0;
  for (int32_t level = from;; level += step) {
    const int32_t shown = std::clamp(level, 0, kFullLevel);
    for (DxDraw::DxSprite* sprite : sprites) {
      sprite->m_blend.level = shown;
      RequestRedraw(sprite);
    }
    WaitFrame();
    if (shown == last) break;
  }
}

bool CutsAtOnce() { return g_settings.DisplaySpeed == 1 || g_skipMode != 0; }

void FadeToBlack() {
  g_redrawFlags |= kPictureAfterColour;
  g_pictureSprite->m_blend.flags = BlendLevel;
  // Left early, the picture is drawn whole again rather than dimmed.
  struct Undim {
    // More exceptions in flight at the end than at the start means the fade was left by a throw.
    // On the normal way CutToColour has already set plain drawing.
    int count = std::uncaught_exceptions();
    ~Undim() {
      if (std::uncaught_exceptions() == count) return;
      g_pictureSprite->m_blend.flags = BlendCopy;
      RequestRedraw(g_pictureSprite);
    }
  } undim;
  FadeSpriteLevel(g_pictureSprite, kFullLevel, -kColourFadeStep);
  CutToColour(0);
}

void FadeToWhite() {
  g_redrawFlags |= kPictureAfterColour;
  g_composeSurface->Fill(nullptr, 0xFFFFFF, 255);
  {
    // The block ends the white sprite's life before the cut, also when the fade throws.
    ViewPtr<DxDraw::DxSprite> white = ComposeFadeSprite();
    FadeSpriteLevel(white.get(), 0, kColourFadeStep);
  }
  CutToColour(0xFFFFFF);
}

void CutToColour(uint32_t colour) {
  g_composeSurface->Fill(nullptr, colour, 255);
  TakeComposedPicture(false);
  WaitFrame();
  g_redrawFlags |= kPictureAfterColour;
}

void ShowPendingPicture() {
  if (!(g_redrawFlags & kPicturePending)) return;
  if (CutsAtOnce()) {
    TakeComposedPicture(true);
    WaitFrame();
    g_redrawFlags = 0;
    return;
  }
  // A request that ends the fade early still leaves the new picture on screen.
  std::optional<ScriptException> interrupted;
  {
    ViewPtr<DxDraw::DxSprite> fade = ComposeFadeSprite();
    try {
      FadeSpriteLevel(fade.get(), 0, (g_redrawFlags & kPictureAfterColour) ? kColourFadeStep : kCrossFadeStep);
    } catch (const ScriptException& exception) {
      interrupted = exception;
    }
    // Done while the fade sprite still covers the picture; with no frame between this and the
    // sprite's end, the old picture cannot flash up.
    TakeComposedPicture(true);
  }
  if (interrupted) throw *interrupted;
  WaitFrame();
  g_redrawFlags = 0;
}
