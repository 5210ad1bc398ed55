// The frame step's drawing: the screen under the root, the automatic frame skip and the paint
// requests of the window system.
#include <gtest/gtest.h>

#include "dxdraw/screen/dx_sprite.h"
#include "main/settings.h"
#include "support/screen_window.h"

namespace testing_support {
namespace {

// Drawing it takes as long as the test says, on the virtual clock.
class SlowView : public DrawView {
 public:
  explicit SlowView(platform::VirtualClock* clock) : clock_(clock) {}
  void Draw(DrawContext*) override { clock_->Advance(drawMs); }
  uint32_t drawMs = 0;

 private:
  platform::VirtualClock* clock_;
};

class FrameDrawTest : public ScreenWindowTest {
 protected:
  void SetUp() override {
    ScreenWindowTest::SetUp();
    slow = new SlowView(&clock);
    g_rootView->AddChild(slow);  // drawn by every frame, rendered or not
    savedSkip = g_settings.SkipFrame;
  }
  void TearDown() override {
    g_settings.SkipFrame = savedSkip;
    ScreenWindowTest::TearDown();
  }

  SlowView* slow = nullptr;
  int32_t savedSkip = 1;
};

TEST_F(FrameDrawTest, AutomaticSkipFollowsTheDrawTime) {
  g_settings.SkipFrame = 0;
  slow->drawMs = 40;
  Frame();
  EXPECT_EQ(g_screen->m_skipReload, 2);  // 40 ms of drawing: two frames left out
  EXPECT_EQ(g_screen->m_skipCounter, 2);
  slow->drawMs = 10;
  Frame();  // skipped frames leave the value alone
  Frame();
  EXPECT_EQ(g_screen->m_skipReload, 2);
  Frame();  // the next render measures again
  EXPECT_EQ(g_screen->m_skipReload, 0);
  g_settings.SkipFrame = 1;
  slow->drawMs = 40;
  Frame();
  EXPECT_EQ(g_screen->m_skipReload, 0);
}

TEST_F(FrameDrawTest, AWindowSystemPaintIsAnsweredByTheScreen) {
  DxDraw::DxSurface* red = DxDraw::CreateSurface(32);
  red->Create(10, 10);
  red->Fill(nullptr, 0xFF0000, 255);
  auto* sprite = new DxDraw::DxSprite(red, nullptr, 0);
  sprite->SetPosition(50, 50);
  g_screen->AddChild(sprite);
  g_screen->m_skipCounter = g_screen->m_skipReload = 1000;  // the frames themselves render nothing
  platform::FillWindow(app.m_hwnd, 0x00FF00);
  platform::SetWindowFullScreen(app.m_hwnd, true, -1);  // the window system repaints it all
  ProcessEvents();
  Frame();
  EXPECT_EQ(platform::GetWindowPixel(app.m_hwnd, 55, 55), 0xFF0000u);
  EXPECT_EQ(platform::GetWindowPixel(app.m_hwnd, 5, 5), 0u);
  platform::SetWindowFullScreen(app.m_hwnd, false, -1);
  sprite->Destroy();
  red->Release();
}

}  // namespace
}  // namespace testing_support
