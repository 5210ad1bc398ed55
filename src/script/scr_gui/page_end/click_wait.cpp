/*
 * Runs the wait at a page end as a loop of one frame a turn: blink the icon, take up a changed
 * setting, find the button under the pointer, then act on the input. A left click on a button goes
 * to ChooseButton and other input to Answer, and either ends the loop by returning true. Skip and
 * auto are passed on through g_skipMode and g_autoMode, a quick load through g_loadRequestSlot and
 * g_scriptRequest. ClickWait wraps the loop so that the voice is stopped even when a script
 * exception breaks it off.
 */
#include "script/scr_gui/page_end/click_wait.h"

#include <optional>

#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/hover_selector.h"
#include "dxdraw/view/view_ptr.h"
#include "lib/debug.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "misc/input_wait.h"
#include "misc/timer.h"
#include "script/message/message_window.h"
#include "script/scr_gui/boxes/backlog.h"
#include "script/scr_gui/boxes/notice_box.h"
#include "script/scr_gui/boxes/yes_no_box.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/story/message_window_steps.h"
#include "script/scr_gui/story/read_pages.h"
#include "script/script_exception.h"
#include "script/script_group.h"
#include "sound/stream_channel.h"

namespace {

constexpr SpriteCell kIconCell{24, 24, 0, 0, RECT{752, 408, 776, 432}, 0};
constexpr int32_t kIconX = 752;  // in the window
constexpr int32_t kIconY = 160;
constexpr uint32_t kBlinkMs = 200;
constexpr uint32_t kNoticeMs = 2000;
constexpr int32_t kNoSlot = -1;
constexpr int32_t kLoadRequest = 2;
constexpr uint32_t kHideWindowMask = kInputRightButton | kInputCancel;
constexpr uint32_t kEndMask = kInputLeftButton | kInputDecide;

DxDraw::DxSprite* Button(int32_t index) { return g_messageWindow->m_buttons[index]; }

void ShowIf(DxDraw::DxSprite* sprite, bool shown) { shown ? sprite->Show() : sprite->Hide(); }

// Skipping would stop at once before an unread page.
void DecideSkipButton(int32_t nextPage) {
  ShowIf(Button(kButtonSkip), !(g_settings.TextSkip1 && !IsPageRead(nextPage)));
}

// The newest quick save, when the running script can start from it.
void QuickLoad() {
  // Only makes the request; the loading happens elsewhere. The search gives an index and the check
  // takes a slot number: with save91.dat the newest, slot is 90 and slot 91 is tested. Checking
  // first keeps the present scene running when the file cannot be used.
  if (!YesNoBox(u"ロードしてもよろしいですか？")) return;
  const int32_t slot = FindNewestQuickSlot();
  if (slot == kNoSlot) return;
  if (!g_gameGroup || !IsSlotLoadable(slot + 1, *g_gameGroup)) {
    DebugPrintf(u"quick load: slot %d cannot be loaded\n", slot + 1);
    return;
  }
  g_loadRequestSlot = slot;
  g_scriptRequest = kLoadRequest;
}

// A window button clicked; true when it ends the wait.
bool ChooseButton(int32_t button) {
  switch (button) {
    case kButtonBacklog:
      g_messageWindow->Hide();
      BackLog();
      g_messageWindow->Show();
      return false;
    case kButtonSkip:
      // The hover test goes by the rectangles alone, so a hidden skip button can still be hit; the
      // click then does nothing.
      if (!Button(kButtonSkip)->IsShown()) return false;
      g_skipMode = 1;
      return true;
    case kButtonAuto:
      g_autoMode = 1;
      return true;
    case kButtonQuickSave:
      // Refused during a scene replay, where the button is hidden but can still be hit. The notice
      // appears only when the save reached its slot.
      if (!TextScript::g_replayMode && QuickSave()) NoticeBox(u"セーブしました", kNoticeMs);
      return false;
    default:
      QuickLoad();
      return false;
  }
}

// The window out of the way until the next click, decide or cancel.
void HideWindowUntilClick() {
  g_messageWindow->Hide();
  WaitFrame();
  WaitClick();
  g_messageWindow->Show();
}

// The line on screen written again in the font just chosen.
void ReprintNewestLine() {
  // Text already drawn does not change with the font, so the view is emptied and the newest
  // backlog entry written from the top left corner. That entry has its names filled in already,
  // hence kFilledIn.
  TextScript::DxMessBase& view = *g_messageWindow->m_textView;
  ApplyMessageFontAgain(view);
  view.Clear(0);
  view.SetCursor(0, 0);
  if (g_backlog && !g_backlog->empty())
    PrintLineAtOnce(view, view.GetColor(), g_backlog->back().text, HeroNames::kFilledIn);
}

class Wait {
 public:
  explicit Wait(int32_t nextPage) : nextPage_(nextPage) {
    icon_->SetPosition(kIconX, kIconY);
    // As a child of the window the icon takes its position within the window.
    g_messageWindow->AddChild(icon_.get());
    icon_->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
    DecideSkipButton(nextPage_);
    ShowIf(Button(kButtonQuickSave), !TextScript::g_replayMode);
    hover_.Reset();
    blink_.Start();
  }

  void Run() {
    for (bool done = false; !done;) {
      WaitFrame();
      Blink();
      if (g_settingsChanged & kChangedTextSkip1) {
        DecideSkipButton(nextPage_);
        // Clears just this bit, so the button is decided once for a change and the other settings'
        // bits stay for their own handlers.
        g_settingsChanged &= ~kChangedTextSkip1;
      }
      Hover();
      // Answer is not asked when a button was clicked; otherwise the same left press would match
      // kEndMask and a click on quick save would also turn the page.
      done = hovered_ >= 0 && (g_input.pressed & kInputLeftButton) ? ChooseButton(hovered_) : Answer();
    }
  }

 private:
  // Out 200 ms after the wait began, back 200 ms later, and so on.
  void Blink() {
    if (!blink_.Elapsed(kBlinkMs)) return;
    blink_.Start();
    // phase_ is 0 while the icon shows: the first tick finds 0, hides it and sets 1, the next
    // finds 1, shows it and sets 0.
    ShowIf(icon_.get(), phase_ == 1);
    phase_ = 1 - phase_;
  }
  void Hover() {
    const int32_t hit =
        hover_.Update(g_messageWindow->m_buttonRects, kMessageButtonCount, g_input.mouseX, g_input.mouseY, nullptr);
    // Lights change only when the pointer moves to another button or off them all; the old one
    // goes out before the new one is lit.
    if (hit == hovered_) return;
    if (hovered_ >= 0) LightWindowButton(hovered_, false);
    if (hit >= 0) LightWindowButton(hit, true);
    hovered_ = hit;
  }
  // Input away from the buttons; true when it ends the wait.
  bool Answer() {
    if (g_input.pressed & kHideWindowMask) HideWindowUntilClick();
    if (g_input.held & kInputShiftKeys) {
      g_skipMode = 2;
      return true;
    }
    if (g_input.pressed & kEndMask) return true;
    if (g_settingsChanged & kChangedFont) ReprintNewestLine();
    return false;
  }

  const int32_t nextPage_;
  ViewPtr<DxDraw::DxSprite> icon_{new DxDraw::DxSprite(g_systemImage, &kIconCell, BlendFlagSourceAlpha)};
  HoverSelector hover_;
  // Index of the lit button, -1 for none.
  int32_t hovered_ = -1;
  int32_t phase_ = 0;
  Timer blink_;
};

}  // namespace

void ClickWait(int32_t nextPage) {
  Wait wait(nextPage);
  // A copy of the exception, since the caught one ends with its handler. It is thrown again only
  // after the voice has stopped and a frame has passed. Other exception types are not held and
  // leave at once.
  std::optional<ScriptException> held;
  try {
    wait.Run();
  } catch (const ScriptException& exception) {
    held = exception;
  }
  StopStream(GetStreamChannelId(kVoiceChannel));
  WaitFrame();
  if (held) throw *held;
}
