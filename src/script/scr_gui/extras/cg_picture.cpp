/*
 * Splits an entry's text into picture names and shows one of them: its layers are drawn in order
 * onto one surface, which a sprite then displays until a click.
 */
#include "script/scr_gui/extras/cg_picture.h"

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/view_ptr.h"
#include "lib/combase/com_ptr.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/shell_globals.h"
#include "script/file_history.h"
#include "script/scr_gui/screen/composite_picture.h"
#include "script/scr_gui/screen/game_screen.h"

std::vector<std::u16string> SplitCommaList(std::u16string_view text) {
  std::vector<std::u16string> pieces;
  for (size_t start = 0;;) {
    const size_t comma = text.find(u',', start);
    // "a,,b" gives a, an empty piece and b; a comma at the end adds one empty piece.
    pieces.emplace_back(text.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start));
    if (comma == std::u16string_view::npos) return pieces;
    start = comma + 1;
  }
}

int32_t ShowCgPicture(std::u16string_view name) {
  const ComPtr<DxDraw::DxSurface> surface(DxDraw::CreateSurface(32));
  surface->Create(kScreenWidth, kScreenHeight);
  for (const std::u16string& layer : CompositeLayerNames(name)) {
    TextScript::RecordImageHistory(layer);
    DrawPictureLayer(surface.get(), u"CG-MODE", layer, 0);
  }
  const ViewPtr<DxDraw::DxSprite> sprite(new DxDraw::DxSprite(surface.get(), nullptr, BlendCopy));
  g_screen->AddChild(sprite.get());
  for (;;) {
    // A frame is waited for before the buttons are looked at, so a click cannot end the picture
    // before its first frame.
    WaitFrame();
    if (g_input.pressed & kInputLeftButton) return 1;
    if (g_input.pressed & kInputRightButton) return 0;
  }
}
