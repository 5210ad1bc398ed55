// The Qt side of the frame window, driven with synthesised toolkit events.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/input_devices.h"
#include "platform/key_codes.h"
#include "platform/window_message.h"

namespace platform {
namespace {

constexpr PixelRect kClient{100, 100, 900, 700};

std::vector<WindowMessage> DrainMessages() {
  std::vector<WindowMessage> messages;
  WindowMessage m;
  while (PeekWindowMessage(&m)) messages.push_back(m);
  return messages;
}

bool Has(const std::vector<WindowMessage>& messages, uint32_t message) {
  for (const WindowMessage& m : messages)
    if (m.message == message) return true;
  return false;
}

class FrameWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    window_ = CreateFrameWindow(u"Test", kClient);
    ASSERT_NE(window_, nullptr);
    ShowFrameWindow(window_);
    QApplication::setActiveWindow(Widget());
    ASSERT_TRUE(AttachInput(window_));
    DrainMessages();
  }
  void TearDown() override { DestroyFrameWindow(window_); }

  QWidget* Widget() { return static_cast<QWidget*>(window_); }
  QWidget* View() { return QApplication::focusWidget() ? QApplication::focusWidget() : Widget(); }

  // An X key code: the input-event number plus 8.
  void SendKey(QEvent::Type type, int qtKey, uint32_t evdev, const QString& text = {}) {
    QKeyEvent event(type, qtKey, Qt::NoModifier, evdev + 8, 0, 0, text);
    QApplication::sendEvent(View(), &event);
  }

  WindowHandle window_ = nullptr;
};

TEST_F(FrameWindowTest, CloseIsOnlyRecorded) {
  QCloseEvent close;
  QApplication::sendEvent(Widget(), &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(Widget()->isVisible());
  EXPECT_TRUE(Has(DrainMessages(), WM_CLOSE));
}

TEST_F(FrameWindowTest, KeysFollowScanCodesAndTypedCharactersAreRecorded) {
  SendKey(QEvent::KeyPress, Qt::Key_Return, 28, QStringLiteral("\r"));
  SendKey(QEvent::KeyPress, Qt::Key_Shift, 54);  // right Shift
  uint8_t keys[kKeyboardCodeCount];
  ASSERT_TRUE(ReadKeyboardState(keys));
  EXPECT_EQ(keys[DIK_RETURN], kKeyDown);
  EXPECT_EQ(keys[DIK_RSHIFT], kKeyDown);
  EXPECT_EQ(keys[DIK_LSHIFT], 0);
  const std::vector<WindowMessage> messages = DrainMessages();
  ASSERT_TRUE(Has(messages, WM_CHAR));
  EXPECT_EQ(messages.front().wParam, u'\r');

  SendKey(QEvent::KeyRelease, Qt::Key_Return, 28);
  ASSERT_TRUE(ReadKeyboardState(keys));
  EXPECT_EQ(keys[DIK_RETURN], 0);
}

TEST_F(FrameWindowTest, ATapBetweenTwoReadsReadsAsDownOnce) {
  SendKey(QEvent::KeyPress, Qt::Key_Up, 103);
  SendKey(QEvent::KeyRelease, Qt::Key_Up, 103);
  uint8_t keys[kKeyboardCodeCount];
  ASSERT_TRUE(ReadKeyboardState(keys));
  EXPECT_EQ(keys[DIK_UP], kKeyDown);
  ASSERT_TRUE(ReadKeyboardState(keys));
  EXPECT_EQ(keys[DIK_UP], 0);
}

TEST_F(FrameWindowTest, FocusLossReleasesEverything) {
  SendKey(QEvent::KeyPress, Qt::Key_Escape, 1);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(View(), &press);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  uint8_t keys[kKeyboardCodeCount];
  MouseState mouse;
  EXPECT_FALSE(ReadKeyboardState(keys));
  EXPECT_FALSE(ReadMouseState(&mouse));
  QApplication::setActiveWindow(Widget());
  ASSERT_TRUE(ReadKeyboardState(keys));
  ASSERT_TRUE(ReadMouseState(&mouse));
  EXPECT_EQ(keys[DIK_ESCAPE], 0);
  EXPECT_EQ(mouse.buttons[0], 0);
}

}  // namespace
}  // namespace platform
