// SSL: the turn screen. The picture fades to black, the turn number comes and goes over "turnbg",
// then up to four picture buttons over "select/selbg" choose the row of the IV tables. Everything
// it shows is gone before it returns or a request from the menu passes on.
#include <optional>
#include <vector>

#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/hover_selector.h"
#include "dxdraw/view/view_ptr.h"
#include "lib/combase/com_ptr.h"
#include "lib/utf16.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "misc/input_wait.h"
#include "platform/format.h"
#include "script/message/dx_mess_view2.h"
#include "script/message/message_window.h"
#include "script/scr_gui/choices/choice_commands.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/story/debug_jump.h"
#include "script/scr_gui/story/message_window_steps.h"
#include "script/scr_gui/story/save_menu_items.h"
#include "script/script_exception.h"
#include "script/script_group.h"
#include "script/variables.h"

namespace {

using SurfacePtr = ComPtr<DxDraw::DxSurface>;

constexpr uint32_t kFadeFlags = BlendFlagSourceAlpha | BlendLevel;
// 255 is 17 times 15, so seventeen additions of this step span the whole range of levels with no
// remainder, and the same number of subtractions leads back to 0.
constexpr int32_t kIntroFadeStep = 15;
constexpr uint32_t kIntroHoldMs = 2000;
constexpr uint32_t kIntroAfterMs = 500;
constexpr int32_t kNumberY = 284;
constexpr int32_t kNumberHeight = 32;
constexpr int32_t kButtonY = 197;
constexpr int32_t kButtonWidth = 170;
constexpr int32_t kButtonHeight = 300;
constexpr uint32_t kWhite = 0xFFFFFF;

SurfacePtr ScriptPicture(std::u16string_view name) { return SurfacePtr(LoadScriptImage(g_scriptArchive, name, false)); }

// One button as it is laid out: the part of the picture names that tells it apart, the number
// handed back on a click, and its horizontal extent. The right edge is stored and not computed
// from kButtonWidth, because the joined buttons are wider.
struct ButtonPlace {
  const char16_t* name;  // the pictures "select/SEL_<name>_0" and "_1" under the pointer
  int32_t choice;
  int32_t x;
  int32_t right;  // of the hit rectangle
};
constexpr ButtonPlace kA{u"A", 1, 36, 36 + kButtonWidth};
constexpr ButtonPlace kB{u"B", 2, 222, 222 + kButtonWidth};
constexpr ButtonPlace kC{u"C", 3, 408, 408 + kButtonWidth};
constexpr ButtonPlace kD{u"D", 4, 594, 594 + kButtonWidth};
// A joined button covers both single ones and the gap between them: 36 is the left edge of A and
// 392 is the right edge of B, 222 + 170. The 16 pixels from 206 to 222, which belong to no button
// when A and B stand alone, are then clickable too.
constexpr ButtonPlace kAB{u"AB", 5, 36, 392};
constexpr ButtonPlace kCD{u"CD", 6, 408, 764};

// A and B join when "A010" or "B010" is set, C and D when "C010" or "D010" is.
std::vector<ButtonPlace> Layout() {
  using TextScript::GetNumericValue;
  // One non-zero variable of a pair is enough. With "A010" at 1 and the other three at 0 the
  // result is AB, C, D, with the choices 5, 3, 4, so a button's index says nothing about its
  // choice.
  const bool joinAB = GetNumericValue(u"A010", 0) != 0 || GetNumericValue(u"B010", 0) != 0;
  const bool joinCD = GetNumericValue(u"C010", 0) != 0 || GetNumericValue(u"D010", 0) != 0;
  std::vector<ButtonPlace> buttons;
  if (joinAB) {
    buttons.push_back(kAB);
  } else {
    buttons.push_back(kA);
    buttons.push_back(kB);
  }
  if (joinCD) {
    buttons.push_back(kCD);
  } else {
    buttons.push_back(kC);
    buttons.push_back(kD);
  }
  return buttons;
}

// The turn number over "turnbg", faded in, held two seconds (or until input) and faded out.
void TurnIntro() {
  // Locals go in reverse order, so the sprite is destroyed before the surface whose pointer it was
  // given, also when an exception leaves the function.
  const SurfacePtr background = ScriptPicture(u"turnbg");
  ViewPtr<DxDraw::DxSprite> backgroundSprite(new DxDraw::DxSprite(background.get(), nullptr, kFadeFlags));
  // Level 0 is set before the sprite joins the screen, so that it is not seen at full strength
  // ahead of the fade.
  backgroundSprite->m_blend.level = 0;
  g_screen->AddChild(backgroundSprite.get());

  char16_t text[16];
  // The variable counts from 0 and the player sees it from 1, padded to two places: 0 is shown as
  // "ターン 1" and 11 as "ターン12".
  platform::FormatBounded(text, 16, u"ターン%2d", TextScript::GetNumericValue(u"TURN", 0) + 1);
  // The text width becomes pixels at 16 a unit, half the font height of 32. The view is made
  // exactly this wide, so centring the view also centres the text.
  const int32_t width = GetTextWidth(text) * 16;
  ViewPtr<TextScript::DxMessView2> number(new TextScript::DxMessView2(width, kNumberHeight));
  number->SetPosition((kScreenWidth - width) / 2, kNumberY);
  number->SetFont(kNumberHeight, 0, g_settings.FontName);
  number->PrintText(kWhite, 0, text, nullptr, 0);
  number->m_blend.flags = kFadeFlags;
  number->m_blend.level = 0;
  g_screen->AddChild(number.get());

  // Both sprites go through the same fade calls, so that the number and its background stay at one
  // level.
  DxDraw::DxSprite* const sprites[] = {backgroundSprite.get(), number.get()};
  FadeSpriteLevel(sprites, 0, kIntroFadeStep);
  WaitInputTime(kIntroHoldMs, kWaitOnPress | kWaitOnHold);
  FadeSpriteLevel(sprites, 255, -kIntroFadeStep);
  WaitInputTime(kIntroAfterMs, kWaitOnPress | kWaitOnHold);
}

// A button with its two pictures and the sprite that shows one of them through a plain pointer.
// The sprite is the last member and so is destroyed first. Moving a TurnButton into the vector
// moves only the owning pointers; the surfaces and the sprite known to the screen stay where they
// are.
struct TurnButton {
  ButtonPlace place;
  SurfacePtr normal;
  SurfacePtr lit;
  ViewPtr<DxDraw::DxSprite> sprite;
};

// The buttons over "select/selbg" until one is clicked; its choice, 1 to 6.
int32_t ChooseButton() {
  std::vector<TurnButton> buttons;
  std::vector<RECT> hits;
  for (const ButtonPlace& place : Layout()) {
    const std::u16string base = std::u16string(u"select/SEL_") + place.name;
    TurnButton button{place, ScriptPicture(base + u"_0"), ScriptPicture(base + u"_1"), nullptr};
    button.sprite.reset(new DxDraw::DxSprite(button.normal.get(), nullptr, BlendCopy));
    button.sprite->SetPosition(place.x, kButtonY);
    g_screen->AddChild(button.sprite.get());
    // Filled in step with the buttons vector: the index that the hover selector finds here is used
    // directly as an index there.
    hits.push_back(RECT{place.x, kButtonY, place.right, kButtonY + kButtonHeight});
    buttons.push_back(std::move(button));
  }
  HoverSelector hover;
  hover.Reset();
  int32_t hovered = -1;
  for (;;) {
    WaitFrame();
    const int32_t hit =
        hover.Update(hits.data(), static_cast<int32_t>(hits.size()), g_input.mouseX, g_input.mouseY, nullptr);
    // The surfaces change only when the pointer enters or leaves a button. Going straight from one
    // button to another passes both tests, so the old one gets its normal picture back before the
    // new one is lit.
    if (hit != hovered) {
      if (hovered >= 0) buttons[hovered].sprite->SetSurface(buttons[hovered].normal.get());
      if (hit >= 0) buttons[hit].sprite->SetSurface(buttons[hit].lit.get());
      hovered = hit;
    }
    // Tested after hovered is brought up to date, so a click counts for the button under the
    // pointer in this pass. A click beside the buttons has hovered at -1 and is ignored.
    if (hovered >= 0 && (g_input.pressed & kInputLeftButton)) return buttons[hovered].place.choice;
  }
}

int32_t TurnScreen() {
  FadeToBlack();
  PictureSurface()->Blt(0, 0, ScriptPicture(u"select/selbg").get(), nullptr, nullptr, nullptr);
  g_pictureSprite->Hide();
  TurnIntro();

  const SurfacePtr selection = ScriptPicture(u"select/selbg");
  ViewPtr<DxDraw::DxSprite> selectionSprite(new DxDraw::DxSprite(selection.get(), nullptr, BlendCopy));
  g_screen->AddChild(selectionSprite.get());
  // A script exception from the choice is kept until the selection picture is gone and the picture
  // sprite is back, then thrown on. Without this the clean-up below would be skipped.
  std::optional<ScriptException> held;
  int32_t choice = 0;
  try {
    choice = ChooseButton();
  } catch (const ScriptException& exception) {
    held = exception;
  }
  selectionSprite.reset();
  // The picture surface still holds the copy of "select/selbg" made at the start. It is
  // overwritten with colour 0 before Show, or that copy would come back into view.
  PictureSurface()->Fill(nullptr, 0, 255);
  g_pictureSprite->Show();
  if (held) throw *held;
  return choice;
}

}  // namespace

TextScript::ScriptStateNode* ExecuteTurnScreen(ScriptStateNode_App& node) {
  int32_t choice = 0;
  {
    // Lives only to the end of this block, so it is destroyed before the jumps below are worked
    // out, and also when TurnScreen throws.
    SaveMenuItemsEnabled saving;
    EndSkipOrAutoForChoice();
    g_messageWindow->Hide();
    g_pageHasText = 0;
    choice = TurnScreen();
  }
  // A pending debug jump goes before the player's choice, which is then dropped.
  if (TextScript::ScriptStateNode* jump = TakePendingDebugJump(node, nullptr)) return jump;
  return node.Group()->IvJump(choice);
}
