// The frame window under a real X server with a window manager, which the offscreen platform has
// not: the manager places windows and carries out full-screen requests. The window_manager test
// starts both and runs this; elsewhere it is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/dialog_host.h"
#include "platform/frame_window.h"
#include "platform/menu_bar.h"
#include "platform/message_box.h"
#include "platform/screens.h"
#include "support/box_answers.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"

namespace platform {
namespace {

using testing_support::WaitForWindowSystem;

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(WindowManager, LeavingFullScreenPutsBackTheWindowsPlaceAndSize) {
  testing_support::ShowActive(nullptr);
  if (!testing_support::OnXServer()) GTEST_SKIP() << "needs an X server with a window manager";
  const WindowHandle window = CreateFrameWindow(u"Placed", {401, 320, 1201, 920});
  ASSERT_NE(window, nullptr);
  const MenuEntry menu[] = {{MenuEntry::kPopup, 0, u"File"}, {MenuEntry::kItem, 1, u"Quit"}, {MenuEntry::kEndPopup, 0, {}}};
  SetWindowMenuEntries(window, menu);
  testing_support::ShowActive(window);
  WaitForWindowSystem([] { return false; }, 500);  // the manager puts its frame around the window
  const RECT before = GetFrameWindowRect(window);
  const RECT desktop = DesktopRect();
  // Alt+Enter twice, twice over, a person's key presses apart.
  for (int round = 0; round < 2; ++round) {
    SetWindowFullScreen(window, true, -1);
    EXPECT_TRUE(WaitForWindowSystem([&] {
      const RECT r = GetFrameWindowRect(window);
      return r.left == desktop.left && r.top == desktop.top && r.right == desktop.right && r.bottom == desktop.bottom;
    }, 3000)) << "round " << round << ": " << Describe(GetFrameWindowRect(window));
    SetWindowFullScreen(window, false, -1);
    // The manager may draw its frame a few pixels taller for a while; the place and width are the window's.
    EXPECT_TRUE(WaitForWindowSystem([&] {
      const RECT r = GetFrameWindowRect(window);
      return r.left == before.left && r.top == before.top && r.right == before.right &&
             std::abs((r.bottom - r.top) - (before.bottom - before.top)) <= 4;
    }, 3000)) << "round " << round << ": " << Describe(GetFrameWindowRect(window)) << " instead of " << Describe(before);
    WaitForWindowSystem([] { return false; }, 300);
  }
  DestroyFrameWindow(window);
}

// A dialog is placed before it is shown, when the manager has not yet put its frame round it; its
// outer rectangle is then the one the frame will give it, as on Windows.
TEST(WindowManager, DialogsAreCentredWithTheFrameTheyWillHave) {
  testing_support::ShowActive(nullptr);
  if (!testing_support::OnXServer()) GTEST_SKIP() << "needs an X server with a window manager";
  const WindowHandle window = CreateFrameWindow(u"Owner", {300, 200, 1100, 800});
  ASSERT_NE(window, nullptr);
  testing_support::ShowActive(window);
  WaitForWindowSystem([] { return false; }, 500);
  constexpr DialogControl kControls[] = {{IDOK, ControlKind::kDefPushButton, u"OK", 10, 10, 40, 14, WS_TABSTOP}};
  auto centre = [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message != WM_INITDIALOG) return 0;
    const RECT o = GetWindowRect(GetParent(dialog));
    const RECT d = GetWindowRect(dialog);
    SetWindowPos(dialog, HWND_TOPMOST, o.left + ((o.right - o.left) - (d.right - d.left)) / 2,
                 o.top + ((o.bottom - o.top) - (d.bottom - d.top)) / 2, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return 1;
  };
  struct Case {
    const char* name;
    uint32_t style;
    WindowHandle owner;
    DialogProc proc;
    bool fullScreen;  // the owner's
    RECT around;      // what the dialog is centred in
  };
  const Case cases[] = {
      {"over its owner", 0, window, centre, false, GetFrameWindowRect(window)},
      {"on the screen", DS_CENTER, nullptr, [](WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; },
       false, DesktopRect()},
      // The owner has no frame then; the dialog gets the one the manager gave the dialogs before.
      {"over its owner in full screen", 0, window, centre, true, DesktopRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fullScreen) {
      SetWindowFullScreen(window, true, -1);
      WaitForWindowSystem([&] { return GetFrameWindowRect(window).bottom == c.around.bottom; }, 3000);
    }
    const DialogTemplate dialogTemplate{u"中央", 0, 0, 120, 60, c.style, u"ＭＳ Ｐゴシック", 9, kControls};
    RECT placed{};
    bool framed = false;
    testing_support::DialogScript script({[&](WindowHandle dialog) {
      framed = WaitForWindowSystem([&] {
        return GetWindowRect(dialog).bottom - GetWindowRect(dialog).top > GetClientArea(dialog).bottom;
      }, 2000);
      WaitForWindowSystem([] { return false; }, 200);  // the manager may move it once more
      placed = GetWindowRect(dialog);
    }});
    DialogBoxParam(dialogTemplate, c.owner, c.proc, 0);
    EXPECT_TRUE(framed);
    EXPECT_NEAR(placed.left + placed.right, c.around.left + c.around.right, 2) << Describe(placed);
    EXPECT_NEAR(placed.top + placed.bottom, c.around.top + c.around.bottom, 2) << Describe(placed);
  }
  DestroyFrameWindow(window);
}

// A real box speaks the game's language, as Japanese Windows draws MessageBoxW: a player answers
// "はい" or "いいえ", not the toolkit's English words, and the answer is the button pressed.
TEST(WindowManager, MessageBoxesShowJapaneseButtonsAndAnswerTheOnePressed) {
  testing_support::ShowActive(nullptr);
  if (!testing_support::OnXServer()) GTEST_SKIP() << "needs an X server with a window manager";
  struct Case {
    uint32_t style;
    std::vector<std::u16string> buttons;
    std::u16string press;
    int answer;
  };
  const Case cases[] = {
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {u"はい(&Y)", u"いいえ(&N)"}, u"はい(&Y)", IDYES},
      {MB_YESNOCANCEL, {u"はい(&Y)", u"いいえ(&N)", u"キャンセル"}, u"いいえ(&N)", IDNO},
      {MB_OKCANCEL, {u"OK", u"キャンセル"}, u"キャンセル", IDCANCEL},
      {MB_ABORTRETRYIGNORE, {u"中止(&A)", u"再試行(&R)", u"無視(&I)"}, u"無視(&I)", IDIGNORE},
      {MB_RETRYCANCEL, {u"再試行(&R)", u"キャンセル"}, u"再試行(&R)", IDRETRY},
  };
  SetMessageBoxPolicy(nullptr);
  for (const Case& c : cases) {
    std::vector<std::u16string> seen;
    testing_support::PressModalButtonLater(c.press, &seen);
    EXPECT_EQ(ShowMessageBox(nullptr, u"終了してもよろしいですか？", u"終了", c.style), c.answer) << c.style;
    std::vector<std::u16string> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected) << c.style;
  }
  testing_support::AnswerBoxesByDefault();
}

}  // namespace
}  // namespace platform
