/*
 * Asks a question over the game and holds the caller in a frame loop until a click picks an
 * answer. The whole text is printed at the start and after a font change; otherwise only the
 * answer the pointer enters or leaves is printed again. An index into kAnswers is what the
 * selector reports, what selection remembers and what kYes is compared with, so the order of its
 * rows matters.
 */
#include "script/scr_gui/boxes/yes_no_box.h"

#include <array>

#include "dxdraw/view/hover_selector.h"
#include "lib/utf16.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "script/scr_gui/boxes/box_parts.h"

namespace {

constexpr SpriteCell kFrameCell{584, 82, 0, 0, RECT{72, 240, 656, 322}, 0};
constexpr int32_t kFrameX = 108;
constexpr int32_t kFrameY = 148;
constexpr int32_t kViewX = 40;
constexpr int32_t kViewY = 152;
constexpr int32_t kFontSize = 32;
constexpr uint32_t kHoverColour = 0xFF0000;
constexpr int32_t kColumnWidth = 16;
constexpr int32_t kNone = -1;
constexpr int32_t kYes = 0;

struct Answer {
  std::u16string_view label;
  int32_t x;  // in the view
  int32_t y;
  // Equals kViewX + x, 40 + 264 = 304 for the first answer, and must move along with either.
  int32_t hoverLeft;  // on the screen
};
constexpr std::array<Answer, 2> kAnswers = {{{u"はい", 264, 42, 304}, {u"いいえ", 360, 42, 400}}};
// The labels stand at 194 to 226 on the screen; the band adds 4 pixels above and below.
constexpr int32_t kHoverTop = 190;
constexpr int32_t kHoverBottom = 230;

// Only the pointer is passed on, so a label must be a null-terminated literal.
int32_t LabelWidth(const Answer& answer) { return GetTextWidth(answer.label.data()) * kColumnWidth; }

void PrintAnswer(TextScript::DxMessView2& view, const Answer& answer, uint32_t colour) {
  const RECT area{answer.x, answer.y, answer.x + LabelWidth(answer), answer.y + kFontSize};
  // Wipes the label in its old colour before it is printed over.
  view.Fill(&area, 0, 0);
  PrintAt(view, answer.x, answer.y, answer.label, colour);
}

void PrintBox(TextScript::DxMessView2& view, std::u16string_view question) {
  PrintCentred(view, question);
  for (const Answer& answer : kAnswers) PrintAt(view, answer.x, answer.y, answer.label, kBoxTextColour);
}

}  // namespace

int32_t YesNoBox(std::u16string_view question) {
  FontChangeWatch font;
  const ViewPtr<DxDraw::DxSprite> frame = MakeBoxFrame(kFrameCell, kFrameX, kFrameY);
  const ViewPtr<TextScript::DxMessView2> view =
      MakeBoxTextView(720, 126, kViewX, kViewY, kFontSize, DxDraw::kTextAntiAlias | DxDraw::kTextMeasure);
  PrintBox(*view, question);

  RECT hoverRects[kAnswers.size()];
  for (size_t i = 0; i < kAnswers.size(); ++i)
    hoverRects[i] = RECT{kAnswers[i].hoverLeft, kHoverTop, kAnswers[i].hoverLeft + LabelWidth(kAnswers[i]), kHoverBottom};
  int32_t selection = kNone;
  HoverSelector selector;
  selector.Reset();
  for (;;) {
    WaitFrame();
    if (font.Changed()) {
      ApplyBoxFont(*view, kFontSize);
      view->Clear(0);
      PrintBox(*view, question);
    }
    const int32_t hovered =
        selector.Update(hoverRects, static_cast<int32_t>(kAnswers.size()), g_input.mouseX, g_input.mouseY, nullptr);
    // Nothing is printed while the pointer stays on the same answer or on none.
    if (hovered != selection) {
      if (selection != kNone) PrintAnswer(*view, kAnswers[selection], kBoxTextColour);
      if (hovered != kNone) PrintAnswer(*view, kAnswers[hovered], kHoverColour);
      selection = hovered;
    }
    if (hovered != kNone && (g_input.pressed & kInputLeftButton)) return hovered == kYes ? 1 : 0;
  }
}
