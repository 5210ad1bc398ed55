/*
 * Shows the manual as one page sprite whose surface is swapped, with three buttons cut from a
 * shared parts picture. Each pass of the loop loads a page and hands control to the menu loop,
 * whose result turns the page or ends the screen. The pictures, sprites and buttons are local, so
 * they are given up on return.
 */
#include "script/scr_gui/title/manual_screen.h"

#include <array>

#include "dxdraw/screen/dx_screen.h"
#include "lib/combase/com_ptr.h"
#include "main/shell_globals.h"
#include "platform/format.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/title/menu_loop.h"

namespace {

constexpr int32_t kPageCount = 4;
constexpr int32_t kCellSize = 50;
// The buttons answer in 48 x 48 of their 50 x 50 cells.
constexpr int32_t kHitSize = 48;

// The button's corner on the screen, then the corners of its normal and hover cells in the parts
// picture.
struct ManualButton {
  int32_t x, y;
  int32_t normalX, normalY;
  int32_t hoverX, hoverY;
};
constexpr std::array<ManualButton, 3> kButtons = {{
    {561, 533, 0, 56, 56, 56},    // previous page
    {635, 533, 0, 0, 56, 0},      // next page
    {709, 533, 0, 112, 56, 112},  // close
}};
// These are indexes into kButtons and must follow its order. The close button (2) and kMenuBack
// (-2) have no name here because both fall to the default case, which leaves.
enum : int32_t { kPrevious, kNext };

SpriteCell PartsCell(int32_t x, int32_t y) {
  return SpriteCell{kCellSize, kCellSize, 0, 0, RECT{x, y, x + kCellSize, y + kCellSize}, 0};
}

}  // namespace

void ManualScreen() {
  const ComPtr<DxDraw::DxSurface> parts(LoadScriptImage(g_scriptArchive, u"title/rm_parts", false));
  ComPtr<DxDraw::DxSurface> page;
  const ViewPtr<DxDraw::DxSprite> pageSprite(new DxDraw::DxSprite(nullptr, nullptr, BlendCopy));
  g_screen->AddChild(pageSprite.get());
  std::vector<MenuButton> buttons;
  for (const ManualButton& b : kButtons)
    buttons.push_back(MakeMenuButton(parts.get(), PartsCell(b.normalX, b.normalY), PartsCell(b.hoverX, b.hoverY),
                                     RECT{b.x, b.y, b.x + kHitSize, b.y + kHitSize}, BlendFlagSourceAlpha));
  for (int32_t p = 0;;) {
    // The sprite lets go of the old page before reset replaces it, so it does not refer to a
    // surface that its owner has given up.
    pageSprite->SetSurface(nullptr);
    page.reset(LoadScriptImage(g_scriptArchive, platform::Format(u"title/rm_base%d", p + 1), false));
    pageSprite->SetSurface(page.get());
    pageSprite->SetFrame(nullptr);
    switch (RunMenuLoop(buttons, true)) {
      case kPrevious:
        // Adding the page count keeps the remainder from going negative: from page 0, (0 + 4 - 1)
        // % 4 is 3, whereas -1 % 4 would be -1.
        p = (p + kPageCount - 1) % kPageCount;
        break;
      case kNext:
        p = (p + 1) % kPageCount;
        break;
      default:
        return;
    }
  }
}
