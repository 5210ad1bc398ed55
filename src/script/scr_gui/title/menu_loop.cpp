/*
 * Builds menu buttons as sprites on the screen and runs the modal loop that picks one. The loop
 * waits for a frame, asks the selector which rectangle holds the pointer, updates the highlight
 * and then tests the mouse buttons. It returns positions in the caller's span, so callers depend
 * on the order in which they made their buttons.
 */
#include "script/scr_gui/title/menu_loop.h"

#include <vector>

#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/view/hover_selector.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/shell_globals.h"

namespace {

constexpr int32_t kNoItem = -1;

}  // namespace

MenuButton MakeMenuButton(DxDraw::DxSurface* picture, const SpriteCell& normal, const SpriteCell& hover,
                          const RECT& rect, uint32_t blendFlags) {
  MenuButton button{ViewPtr<DxDraw::DxSprite>(new DxDraw::DxSprite(picture, &normal, blendFlags)), normal, hover, rect};
  button.sprite->SetPosition(rect.left, rect.top);
  g_screen->AddChild(button.sprite.get());
  return button;
}

// The rectangles are copied once, so moving a button during the loop would not move its active
// area. Without backOnRight, just a choice or an exception out of the frame wait ends the loop.
int32_t RunMenuLoop(std::span<MenuButton> buttons, bool backOnRight) {
  std::vector<RECT> rects;
  for (MenuButton& button : buttons) {
    button.sprite->SetFrame(&button.normal);
    rects.push_back(button.rect);
  }
  HoverSelector selector;
  selector.Reset();
  int32_t remembered = kNoItem;
  for (;;) {
    WaitFrame();
    const int32_t item =
        selector.Update(rects.data(), static_cast<int32_t>(rects.size()), g_input.mouseX, g_input.mouseY, nullptr);
    // Cells change only when the pointer enters or leaves a button. One with hovers false keeps
    // its normal cell but can still be chosen.
    if (item != remembered) {
      if (remembered != kNoItem) buttons[remembered].sprite->SetFrame(&buttons[remembered].normal);
      if (item != kNoItem && buttons[item].hovers) buttons[item].sprite->SetFrame(&buttons[item].hover);
      remembered = item;
    }
    // Tested before the right button, so a choice wins when both are pressed in the same frame.
    if (item != kNoItem && (g_input.pressed & kInputLeftButton)) return item;
    if (backOnRight && (g_input.pressed & kInputRightButton)) return kMenuBack;
  }
}

void ShowButtons(std::span<MenuButton> buttons, bool shown) {
  for (MenuButton& button : buttons) shown ? button.sprite->Show() : button.sprite->Hide();
}
