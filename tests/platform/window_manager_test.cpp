// The frame window under a real X server with a window manager, which the offscreen platform has
// not: the manager places windows and carries out full-screen requests. The window_manager test
// starts both and runs this; elsewhere it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/frame_window.h"
#include "platform/menu_bar.h"
#include "platform/screens.h"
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

}  // namespace
}  // namespace platform
