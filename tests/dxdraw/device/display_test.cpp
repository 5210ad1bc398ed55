/*
 * Checks how a wanted display mode is matched against a list of modes, and how a real window goes
 * to full screen and back. The mode tests are plain lookups in small tables and need no window.
 * The window tests share a fixture that makes a new frame and empties the message box log; they
 * create a DxDisplay on that frame and read its state and the log afterwards. The frame reaches
 * the display through m_display, which has to be set before the frame can toggle.
 */
#include "dxdraw/device/display.h"

#include <gtest/gtest.h>

#include <vector>

#include "dxdraw/screen/dx_frame.h"
#include "platform/message_box.h"
#include "support/window_driver.h"

namespace {

// The gaps matter as much as the entries: 800 x 600 has no 24-bit mode and 640 x 480 no 32-bit
// one, so requests for those force a change of depth. A mode added here can change the expected
// answers below.
const DxDisplayMode kModes[] = {
    {640, 480, 16, 60}, {800, 600, 16, 60}, {800, 600, 32, 60}, {800, 600, 32, 75}, {1024, 768, 24, 60},
};
constexpr int32_t kModeCount = static_cast<int32_t>(std::size(kModes));

// The answer is 0 for a match, 1 when just the refresh rate is missing, 2 when the depth is and 3
// when the size is. A refresh of 0 accepts any rate: 800 x 600 x 32 gives 0 with it, but 1 with a
// rate of 85.
TEST(DisplayModeTest, FindModeTellsWhatIsMissing) {
  struct Case {
    int32_t w, h, depth, refresh, answer;
  } cases[] = {
      {800, 600, 32, 75, 0}, {800, 600, 32, 0, 0}, {800, 600, 32, 85, 1},
      {800, 600, 24, 0, 2},  {1280, 1024, 32, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindMode(kModes, kModeCount, c.w, c.h, c.depth, c.refresh), c.answer) << c.depth << "@" << c.refresh;
}

TEST(DisplayModeTest, TheSearchGivesUpRefreshThenDepthThenFullScreen) {
  struct Case {
    int32_t w, h, depth, refresh;
    bool full;
    int32_t wantDepth, wantRefresh;
    bool wantFull;
    std::vector<std::u16string_view> notices;
  } cases[] = {
      {800, 600, 24, 0, true, 32, 0, true, {}},  // no 24 bits at 800 x 600, but 32: no box
      {800, 600, 24, 85, true, 32, 0, true, {u"リフレッシュレートをデフォルトに変更します。"}},
      {1280, 1024, 24, 0, true, 24, 0, false, {u"ウィンドウモードに変更します(4)。"}},
      {640, 480, 32, 0, true, 16, 0, true, {}},
      {1024, 768, 16, 0, true, 24, 0, true, {}},
      {1024, 768, 32, 0, false, 24, 0, false, {}},  // in a window nothing is shown
  };
  for (const Case& c : cases) {
    const DisplayModeChoice choice = SearchDisplayMode(kModes, kModeCount, c.w, c.h, c.depth, c.refresh, c.full);
    EXPECT_EQ(choice.depth, c.wantDepth) << c.w << "x" << c.h << "x" << c.depth;
    EXPECT_EQ(choice.refresh, c.wantRefresh) << c.w;
    EXPECT_EQ(choice.full, c.wantFull) << c.w;
    EXPECT_EQ(choice.notices, c.notices) << c.w;
  }
  // The depth may also go down, from 32 to 16, without leaving full screen. Width and height must
  // both match, so 800 x 480 does not serve a request for 800 x 600.
  const DxDisplayMode only16[] = {{800, 600, 16, 60}};
  const DisplayModeChoice none = SearchDisplayMode(only16, 1, 800, 600, 32, 0, true);
  EXPECT_EQ(none.depth, 16);
  EXPECT_TRUE(none.full);
  const DxDisplayMode no800[] = {{800, 480, 16, 60}};
  EXPECT_EQ(SearchDisplayMode(no800, 1, 800, 600, 16, 0, true).notices,
            std::vector<std::u16string_view>{u"ウィンドウモードに変更します(4)。"});
}

class DisplayWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::ShowActive(nullptr);
    WindowClass windowClass;
    windowClass.Init(u"DisplayTest");
    windowClass.Register();
    ASSERT_TRUE(frame.Create(u"DisplayTest", u"Display", RECT{10, 10, 810, 610}));
    testing_support::ShowActive(frame.m_hwnd);
    platform::ClearMessageBoxLog();
  }

  DxDraw::DxFrame frame;
};

int32_t ChooseCancel(const DxDriverList* list) { return list->count > 0 ? -1 : 0; }

TEST_F(DisplayWindowTest, FullScreenAndBackWithTheMenu) {
  DxDisplay display;
  ASSERT_EQ(display.Create(frame.m_hwnd, 800, 600, 24, false, ChooseCancel, 0), 0);
  EXPECT_EQ(g_driverGuid, nullptr);  // cancelled: the first entry, the primary display
  EXPECT_GE(g_driverCount, 2);
  EXPECT_EQ(display.windowed, 1);
  EXPECT_EQ(display.depth, 32);
  EXPECT_TRUE(platform::MessageBoxLog().empty());
  frame.m_display = &display;
  // Taken while the window still has its menu bar; after the switch to full screen GetWindowMenu
  // gives null.
  frame.m_menu = platform::GetWindowMenuBar(frame.m_hwnd);
  const RECT before = platform::GetFrameWindowRect(frame.m_hwnd);

  ASSERT_TRUE(frame.ToggleFullScreen());
  testing_support::ProcessEvents();
  EXPECT_EQ(display.windowed, 0);
  EXPECT_EQ(platform::GetWindowMenu(frame.m_hwnd), nullptr);
  // The menu bar shows while the pointer is in the top rows and goes when it moves down.
  frame.WindowProc(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(400, 1));
  EXPECT_NE(platform::GetWindowMenu(frame.m_hwnd), nullptr);
  frame.WindowProc(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(400, 300));
  EXPECT_EQ(platform::GetWindowMenu(frame.m_hwnd), nullptr);

  ASSERT_TRUE(frame.ToggleFullScreen());
  testing_support::ProcessEvents();
  EXPECT_EQ(display.windowed, 1);
  EXPECT_NE(platform::GetWindowMenu(frame.m_hwnd), nullptr);
  const RECT after = platform::GetFrameWindowRect(frame.m_hwnd);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  frame.WindowProc(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(400, 1));  // in a window: nothing
  EXPECT_NE(platform::GetWindowMenu(frame.m_hwnd), nullptr);
  // The display is a local and dies before the fixture's frame, so the frame lets go of it here.
  // Without a display the toggle reports failure.
  frame.m_display = nullptr;
  EXPECT_FALSE(frame.ToggleFullScreen());
}

TEST_F(DisplayWindowTest, AnUnknownRefreshRateInFullScreenFallsBackWithABox) {
  DxDisplay display;
  // The 24 bits are given up silently; the rate of 1234 is what costs the one box, and Create
  // still returns 0.
  ASSERT_EQ(display.Create(frame.m_hwnd, 800, 600, 24, true, nullptr, 1234), 0);
  ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::MessageBoxLog()[0].caption, u"DirectDraw 初期化");
  EXPECT_EQ(display.refresh, 0);
  EXPECT_EQ(display.windowed, 0);
  display.SetFullScreen(false);
  EXPECT_EQ(display.windowed, 1);
  EXPECT_EQ(DxDisplay{}.Create(nullptr, 800, 600, 24, false, nullptr, 0), 1);
  EXPECT_EQ(ProbeDirectXVersion(), 0x700);
}

}  // namespace
