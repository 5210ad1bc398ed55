#pragma once
// A window of the view tree holding a background sprite and a message text view, opened and
// closed at once or with an animation (fade, horizontal or vertical wipe) run as a task.
#include <cstdint>

#include "dxdraw/screen/dx_draw_view.h"
#include "dxdraw/screen/dx_sprite.h"
#include "script/message/dx_mess_view2.h"

struct ACT;

namespace TextScript {

enum MessWindowEffect : int32_t {
  kMessEffectNone = 0,
  kMessEffectFade = 1,
  kMessEffectWipeHorizontal = 2,
  kMessEffectWipeVertical = 3,
};

// Step of the fades in level units and of the wipes in pixels on each side, per frame.
constexpr int32_t kMessFadeStep = 2;
constexpr int32_t kMessWipeStep = 8;

class DxMessWindow : public DxDraw::DxDrawGroup {
 public:
  // An opaque black background at level 128 over the whole window and, inside the margins, the
  // text view drawn above it.
  DxMessWindow(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top, int32_t bottom,
               int32_t antiAlias);

  // Tasks not attached to a level: the caller runs them until their state is -1 and deletes them.
  ACT* BeginOpen();
  ACT* BeginClose();
  // BeginOpen and BeginClose run to their end.
  void Open();
  void Close();

  DxDraw::DxSurfaceSprite32* m_background;
  DxMessView2* m_textView;
  int32_t m_effect = kMessEffectNone;
  // The per-character wait in ms at text speed 100.
  int32_t m_textSpeedBase = 0;
};

int32_t MessWindowOpenProc(ACT* act, int32_t message, intptr_t a, intptr_t b);
int32_t MessWindowCloseProc(ACT* act, int32_t message, intptr_t a, intptr_t b);

}  // namespace TextScript
