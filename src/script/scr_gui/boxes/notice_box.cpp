/*
 * Puts up the frame and the centred line, steps frames until no input is held, then leaves the
 * timed wait to WaitInputTime.
 */
#include "script/scr_gui/boxes/notice_box.h"

#include "main/frame_step.h"
#include "main/input_state.h"
#include "misc/input_wait.h"
#include "script/scr_gui/boxes/box_parts.h"

namespace {

constexpr SpriteCell kFrameCell{584, 42, 0, 0, RECT{72, 240, 656, 282}, 0};
constexpr int32_t kFontSize = 32;

}  // namespace

void NoticeBox(std::u16string_view text, uint32_t ms) {
  FontChangeWatch font;
  const ViewPtr<DxDraw::DxSprite> frame = MakeBoxFrame(kFrameCell, 108, 340);
  const ViewPtr<TextScript::DxMessView2> view = MakeBoxTextView(720, 42, 40, 344, kFontSize, DxDraw::kTextAntiAlias);
  PrintCentred(*view, text);
  // A key still held from what opened the notice would end it at once.
  do {
    WaitFrame();
    if (font.Changed()) {
      ApplyBoxFont(*view, kFontSize);
      // The old line is wiped first, then centred anew, as its width may differ in the new font.
      view->Clear(0);
      PrintCentred(*view, text);
    }
  } while (g_input.held != 0);
  WaitInputTime(ms, kWaitOnPress);
}
