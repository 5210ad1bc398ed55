/*
 * Runs the title from music start to music stop and turns the player's choice into one number for
 * the caller. A local object owns the picture, background and buttons; it is built dark, faded in,
 * run as a menu and faded out before it is destroyed. Screens opened from the menu return to it,
 * while a control-flow exception from the fade-in or from any of those screens is caught and
 * becomes a result as well.
 */
#include "script/scr_gui/title/title_screen.h"

#include <vector>

#include "dxdraw/screen/dx_screen.h"
#include "lib/combase/com_ptr.h"
#include "main/shell_globals.h"
#include "script/scr_gui/boxes/yes_no_box.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_load_dialog.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/story/read_pages.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/title/manual_screen.h"
#include "script/scr_gui/title/title_menus.h"
#include "script/script_exception.h"
#include "sound/stream_channel.h"

namespace {

constexpr SpriteCell kBackgroundCell{800, 600, 0, 0, RECT{0, 0, 800, 600}, 0};
// 255 / 17 is 15 steps, which with the starting level makes 16 levels.
constexpr int32_t kFadeStep = 17;  // 16 frames
constexpr int32_t kShowAgain = -1;
constexpr int32_t kQuit = 0;
constexpr int32_t kNewGame = 1;
constexpr int32_t kFirstLoadResult = 2;

// Must follow the order of the rows given to MakeTitleButtons in the constructor, because the menu
// loop returns that index. kExit has no case of its own and reaches the default.
enum TitleButton : int32_t { kManual, kStart, kLoad, kSettings, kExtras, kExit };

// The picture is declared first because the background and the buttons are made from it; members
// are destroyed in reverse order, so it also outlives their sprites.
class Title {
 public:
  Title()
      : picture_(LoadScriptImage(g_scriptArchive, u"title/title", false)),
        background_(new DxDraw::DxSprite(picture_.get(), &kBackgroundCell, BlendBrightness)) {
    g_screen->AddChild(background_.get());
    buttons_ = MakeTitleButtons(picture_.get(), kTitleColumn, {0, 1, 2, 3, 4, 5}, BlendBrightness);
    // Level 0 is set before any frame is waited for, so the title does not flash at full
    // brightness ahead of the fade.
    SetLevels(0);
  }

  // The levels from `from` by step to full (going up) or 0, one frame each, in brightness mode;
  // then the mode given.
  void Fade(int32_t from, int32_t step, uint32_t modeAfter) {
    // The menu runs in copy mode, so the fade-out has to switch back to brightness before the
    // levels are stepped.
    SetMode(BlendBrightness);
    std::vector<DxDraw::DxSprite*> sprites;
    ForEachSprite([&sprites](DxDraw::DxSprite& sprite) { sprites.push_back(&sprite); });
    FadeSpriteLevel(sprites, from, step);
    SetMode(modeAfter);
  }

  int32_t RunMenu() {
    for (;;) {
      switch (RunMenuLoop(buttons_, false)) {
        case kManual:
          Aside([] { ManualScreen(); });
          break;
        case kStart:
          // The question is asked just when the prologue flag is set. Otherwise the skip flag is
          // cleared, so an earlier answer does not carry over.
          g_skipPrologue = IsPrologueFlagSet() ? YesNoBox(u"プロローグをスキップしますか？") : 0;
          return kNewGame;
        case kLoad:
          // Slot index 0 becomes 2, since 0 and 1 already mean quit and new game. A negative index
          // stays in the menu.
          if (const int32_t slot = SaveLoadDialog(kLoadMode); slot >= 0) return slot + kFirstLoadResult;
          break;
        case kSettings:
          Aside([this] { TitleConfigMenu(picture_.get()); });
          break;
        case kExtras:
          Aside([this] { ExtrasMenu(picture_.get(), background_.get()); });
          break;
        default:
          return kQuit;
      }
    }
  }

 private:
  // Another screen over the background while the buttons are hidden.
  template <class Screen>
  void Aside(Screen screen) {
    // Hides the buttons but not the background; a screen that needs the background gone, such as
    // the extras menu, hides it itself.
    ShowButtons(buttons_, false);
    screen();
    ShowButtons(buttons_, true);
  }
  template <class Each>
  void ForEachSprite(Each each) {
    each(*background_);
    for (MenuButton& button : buttons_) each(*button.sprite);
  }
  void SetMode(uint32_t mode) {
    ForEachSprite([mode](DxDraw::DxSprite& sprite) { sprite.m_blend.flags = mode; });
  }
  void SetLevels(int32_t level) {
    ForEachSprite([level](DxDraw::DxSprite& sprite) {
      sprite.m_blend.level = level;
      sprite.AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
    });
  }

  ComPtr<DxDraw::DxSurface> picture_;
  ViewPtr<DxDraw::DxSprite> background_;
  std::vector<MenuButton> buttons_;
};

}  // namespace

int32_t TitleScreen() {
  PlayBgmOrVoice(kMusicChannel, g_titleBgmName, 0);
  // Stays in force if an exception ends the fade-in or the menu before a choice is made.
  int32_t result = kShowAgain;
  {
    Title title;
    // The fade-in is inside the block because its frame waits can throw too.
    try {
      title.Fade(0, kFadeStep, BlendCopy);
      result = title.RunMenu();
    } catch (const ScriptException& exception) {
      // A load request takes its slot from the global and gets the same offset as a choice in the
      // load dialog: requested index 3 gives 5. Other codes show the title again.
      result = exception.code == kScriptLoadSlot ? g_loadRequestSlot + kFirstLoadResult : kShowAgain;
    }
    title.Fade(255, -kFadeStep, BlendBrightness);
  }
  StopStreamChannel(kMusicChannel);
  return result;
}
