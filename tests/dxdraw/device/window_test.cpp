/*
 * Follows window objects from the registration of their class to the end of their window.
 * RecordingWindow notes the messages that reach it and passes them on, so the log shows the order
 * in which a window is created, served and destroyed. One object outlives its window and the other
 * is deleted while it still has one.
 */
#include "dxdraw/device/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/window_driver.h"

namespace {

class RecordingWindow : public TWindow {
 public:
  explicit RecordingWindow(std::vector<uint32_t>* log) : log_(log) {}
  void OnCreate(const CreateParams* params) override { createdWith = params->createParams; }
  intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    // Logged before the base class handles it, so that a message sent from inside the handling
    // comes later in the log. The log is borrowed and must outlive the window.
    log_->push_back(message);
    return TWindow::WindowProc(message, wParam, lParam);
  }
  void* createdWith = nullptr;

 private:
  std::vector<uint32_t>* log_;
};

TEST(WindowClassTest, ObjectsAreBoundFromCreationToDestruction) {
  testing_support::ShowActive(nullptr);
  WindowClass windowClass;
  windowClass.Init(u"Recording");
  windowClass.background = 0x102030;
  EXPECT_TRUE(windowClass.Register());
  EXPECT_FALSE(windowClass.Register());

  std::vector<uint32_t> log;
  RecordingWindow unknown(&log);
  EXPECT_FALSE(unknown.Create(u"NoSuchClass", u"x", RECT{0, 0, 100, 100}));

  auto* window = new RecordingWindow(&log);
  ASSERT_TRUE(window->Create(u"Recording", u"Recording", RECT{0, 0, 100, 80}));
  EXPECT_EQ(window->createdWith, window);
  EXPECT_EQ(platform::GetWindowPixel(window->m_hwnd, 5, 5), 0x102030u);
  platform::PostWindowMessage({window->m_hwnd, platform::WM_CHAR, u'x', 0});
  platform::WindowMessage message;
  while (platform::PeekWindowMessage(&message)) DispatchWindowMessage(message);
  const platform::WindowHandle handle = window->m_hwnd;
  // Ends the window but not the object, which is why m_destroyed can still be read before the
  // delete.
  DestroyWindow(handle);
  EXPECT_FALSE(platform::IsFrameWindow(handle));
  EXPECT_EQ(window->m_destroyed, 1);
  delete window;
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log.front(), platform::WM_CREATE);
  EXPECT_NE(std::find(log.begin(), log.end(), platform::WM_CHAR), log.end());
  EXPECT_EQ(log[log.size() - 2], platform::WM_DESTROY);
  EXPECT_EQ(log.back(), platform::WM_NCDESTROY);
  // The handle is stale and its object deleted; dispatching to it has to give 0 without touching
  // the object.
  EXPECT_EQ(DispatchWindowMessage({handle, platform::WM_CHAR, 0, 0}), 0);

  auto* second = new RecordingWindow(&log);
  ASSERT_TRUE(second->Create(u"Recording", u"Recording", RECT{0, 0, 100, 80}));
  const platform::WindowHandle secondHandle = second->m_hwnd;
  delete second;  // destroys the window it still has
  EXPECT_FALSE(platform::IsFrameWindow(secondHandle));
}

}  // namespace
