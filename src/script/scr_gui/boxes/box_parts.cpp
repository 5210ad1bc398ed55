/*
 * Makes and prints the sprites and text views that the boxes share, and passes on a change of the
 * message font. Both makers add the new view to g_screen and hand it back in a ViewPtr for the
 * caller to hold while the box is up. FontChangeWatch clears the shared change bit when asked and
 * puts it back in its destructor.
 */
#include "script/scr_gui/boxes/box_parts.h"

#include <string>

#include "dxdraw/screen/dx_screen.h"
#include "main/shell_globals.h"
#include "script/scr_gui/game_state.h"

namespace {

constexpr char16_t kBoxFace[] = u"ＭＳ 明朝";
constexpr int32_t kFrameLevel = 128;

// The width of the text in the view's font.
int32_t MeasureText(TextScript::DxMessView2& view, std::u16string_view text) {
  view.m_context.Begin(&view);
  const int32_t width = view.m_context.GetTextExtent(nullptr, text.data(), static_cast<int32_t>(text.size()));
  view.m_context.End();
  return width;
}

}  // namespace

ViewPtr<DxDraw::DxSprite> MakeBoxFrame(const SpriteCell& cell, int32_t x, int32_t y) {
  ViewPtr<DxDraw::DxSprite> frame(new DxDraw::DxSprite(g_systemImage, &cell, BlendLevel | BlendFlagSourceAlpha));
  frame->m_blend.level = kFrameLevel;
  frame->SetPosition(x, y);
  g_screen->AddChild(frame.get());
  return frame;
}

ViewPtr<TextScript::DxMessView2> MakeBoxTextView(int32_t width, int32_t height, int32_t x, int32_t y,
                                                 int32_t fontSize, uint32_t styleFlags) {
  ViewPtr<TextScript::DxMessView2> view(new TextScript::DxMessView2(width, height));
  view->SetPosition(x, y);
  view->SetFlags(view->GetFlags() | styleFlags);
  ApplyBoxFont(*view, fontSize);
  g_screen->AddChild(view.get());
  return view;
}

void ApplyBoxFont(TextScript::DxMessView2& view, int32_t fontSize) { view.SetFont(fontSize, 0, kBoxFace); }

void PrintAt(TextScript::DxMessView2& view, int32_t x, int32_t y, std::u16string_view text, uint32_t colour) {
  view.SetCursor(x, y);
  view.PrintText(colour, 0, text, nullptr, 0);
}

void PrintCentred(TextScript::DxMessView2& view, std::u16string_view text) {
  // In a view 720 wide, a text of 320 starts at 200; one wider than the view starts left of its
  // edge.
  PrintAt(view, (view.GetWidth() - MeasureText(view, text)) / 2, 0, text, kBoxTextColour);
}

FontChangeWatch::~FontChangeWatch() {
  // Only a bit this watch has cleared is set again, so a box without a font change adds none.
  if (taken_) g_settingsChanged |= kChangedFont;
}

bool FontChangeWatch::Changed() {
  if (!(g_settingsChanged & kChangedFont)) return false;
  // Cleared at once, so that the next call is true only after another change.
  g_settingsChanged &= ~kChangedFont;
  taken_ = true;
  return true;
}
