/*
 * Makes the columns of title buttons from the shared title picture and runs the two menus below
 * the title. Each menu owns its button sprites while it runs and loops between the menu loop and
 * the chosen dialog or screen until another result ends it. The menu position is read when the
 * buttons are made, so the configuration must have been read before.
 */
#include "script/scr_gui/title/title_menus.h"

#include <iterator>

#include "main/frame_step.h"
#include "script/scr_gui/dialogs/hero_name_dialog.h"
#include "script/scr_gui/dialogs/sound_settings_dialog.h"
#include "script/scr_gui/dialogs/system_settings_dialog.h"
#include "script/scr_gui/extras/cg_album.h"
#include "script/scr_gui/extras/scene_replay.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/sound_request.h"

namespace {

constexpr int32_t kButtonWidth = 248;
constexpr int32_t kButtonHeight = 40;
constexpr int32_t kRowPitch = 48;
constexpr int32_t kNormalTop = 608;
constexpr int32_t kHoverTop = 896;

// The column value is itself the left edge of the cell in the picture, in pixels.
SpriteCell TitleCell(int32_t column, int32_t top) {
  return SpriteCell{kButtonWidth, kButtonHeight, 0, 0, RECT{column, top, column + kButtonWidth, top + kButtonHeight}, 0};
}

}  // namespace

// Row 2, for example, takes its normal cell at 608 + 96 = 704 and its hover cell at 896 + 96 =
// 992, and stands 96 below the menu's top. The menu loop returns the place in the rows list, not
// the row: with {0, 1, 2, 5}, row 5 is index 3.
std::vector<MenuButton> MakeTitleButtons(DxDraw::DxSurface* picture, TitleMenuColumn column,
                                         std::initializer_list<int32_t> rows, uint32_t blendFlags) {
  std::vector<MenuButton> buttons;
  for (const int32_t row : rows) {
    const int32_t y = g_titleMenuY + kRowPitch * row;
    buttons.push_back(MakeMenuButton(picture, TitleCell(column, kNormalTop + kRowPitch * row),
                                     TitleCell(column, kHoverTop + kRowPitch * row),
                                     RECT{g_titleMenuX, y, g_titleMenuX + kButtonWidth, y + kButtonHeight}, blendFlags));
  }
  return buttons;
}

void TitleConfigMenu(DxDraw::DxSurface* picture) {
  std::vector<MenuButton> buttons = MakeTitleButtons(picture, kSettingsColumn, {0, 1, 2, 5}, BlendCopy);
  // The order must match the first three rows above, as the chosen index picks the function.
  void (*const dialogs[])() = {&SystemSettingsDialog, &SoundSettingsDialog, &HeroNameDialog};
  for (;;) {
    const int32_t chosen = RunMenuLoop(buttons, true);
    // Index 3, the button in row 5, and kMenuBack both leave the menu here.
    if (chosen < 0 || chosen >= static_cast<int32_t>(std::size(dialogs))) return;
    // The button is drawn plain again before the dialog stops the frames.
    buttons[chosen].sprite->SetFrame(&buttons[chosen].normal);
    WaitFrame();
    dialogs[chosen]();
    ShowButtons(buttons, true);
  }
}

void ExtrasMenu(DxDraw::DxSurface* picture, DxDraw::DxSprite* background) {
  std::vector<MenuButton> buttons = MakeTitleButtons(picture, kExtrasColumn, {0, 1, 5}, BlendCopy);
  // Indexes into the rows above. The button in row 5 has index 2 and leaves the menu, as kMenuBack
  // does.
  enum : int32_t { kAlbum = 0, kReplay = 1 };
  for (;;) {
    const int32_t chosen = RunMenuLoop(buttons, true);
    if (chosen != kAlbum && chosen != kReplay) return;
    // The menu's own buttons and the background are hidden here; the title's six buttons are
    // already hidden by the caller.
    ShowButtons(buttons, false);
    background->Hide();
    if (chosen == kAlbum) {
      CgAlbum();
      // The album played its own music.
      PlayBgmOrVoice(kMusicChannel, g_titleBgmName, 0);
    } else {
      SceneReplay();
    }
    background->Show();
    ShowButtons(buttons, true);
  }
}
