#pragma once
// What the boxes and the backlog are made of: a frame cut from the interface picture, a text view
// in the box font on the screen, text centred on its first line, and the watch on the message
// font, which the settings dialog may change while a box is up.
#include <cstdint>
#include <string_view>

#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/view_ptr.h"
#include "script/message/dx_mess_view2.h"

constexpr uint32_t kBoxTextColour = 0xFFFFFF;

// The cell of g_systemImage at (x, y) on the screen, drawn at half level over the game.
ViewPtr<DxDraw::DxSprite> MakeBoxFrame(const SpriteCell& cell, int32_t x, int32_t y);

// A transparent text view on the screen at (x, y), its style flags ORed with styleFlags, in the
// box font of that size.
ViewPtr<TextScript::DxMessView2> MakeBoxTextView(int32_t width, int32_t height, int32_t x, int32_t y,
                                                 int32_t fontSize, uint32_t styleFlags);
// "ＭＳ 明朝" of that size, without line spacing.
void ApplyBoxFont(TextScript::DxMessView2& view, int32_t fontSize);

// The text at once at (x, y) of the view.
void PrintAt(TextScript::DxMessView2& view, int32_t x, int32_t y, std::u16string_view text, uint32_t colour);
// The text at once, centred on the view's first line.
void PrintCentred(TextScript::DxMessView2& view, std::u16string_view text);

// Takes the font-change bit of g_settingsChanged for the box, and sets it again when the box goes
// (on every way out), so that the screen underneath writes its text in the new font too.
class FontChangeWatch {
 public:
  FontChangeWatch() = default;
  ~FontChangeWatch();
  FontChangeWatch(const FontChangeWatch&) = delete;
  FontChangeWatch& operator=(const FontChangeWatch&) = delete;

  // True when the font changed since the last look: the box gives its view the font again.
  bool Changed();

 private:
  bool taken_ = false;
};
