#pragma once
// The loop of every menu outside the story (the title and its menus, the manual, the album and
// the replay): the button under the pointer shows its hover cell, a left-button press chooses it,
// and in most menus a right-button press goes back. Keys do not choose.
#include <cstdint>
#include <span>

#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/view_ptr.h"

namespace DxDraw {
class DxSurface;
}

struct MenuButton {
  ViewPtr<DxDraw::DxSprite> sprite;
  SpriteCell normal;
  SpriteCell hover;
  RECT rect;  // on the screen
  bool hovers = true;
};

// A sprite of the picture's normal cell at the rectangle's corner, on the screen.
MenuButton MakeMenuButton(DxDraw::DxSurface* picture, const SpriteCell& normal, const SpriteCell& hover,
                          const RECT& rect, uint32_t blendFlags);

// What RunMenuLoop returns for a right-button press where it means back.
constexpr int32_t kMenuBack = -2;

// Every button back to its normal cell, then frame steps until a button is chosen (its index) or,
// with backOnRight, the right button is pressed.
int32_t RunMenuLoop(std::span<MenuButton> buttons, bool backOnRight);

void ShowButtons(std::span<MenuButton> buttons, bool shown);
