/*
 * Drives whole frame steps against a test window on a virtual clock and checks what each frame
 * leaves in g_input or throws. A test queues key, pointer, close or activation events, or sets
 * g_scriptRequest, and the next Frame() acts on them. The two ways out of a frame differ by type:
 * a quit is a quiet ExceptionHandle, a script request a ScriptException. Box answers and shell
 * hooks outlive a frame, so a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/exception.h"
#include "main/frame_step.h"
#include "main/shell_hooks.h"
#include "platform/message_box.h"
#include "script/script_exception.h"
#include "support/box_answers.h"
#include "support/game_window.h"

namespace testing_support {
namespace {

// Linux evdev codes: they name the physical key, not the character it types.
constexpr uint32_t kEnter = 28;
constexpr uint32_t kF12 = 88;

using FrameStepTest = GameWindowTest;

// True only for a quiet ExceptionHandle with the message "Quit". A frame that completes or fails
// with another ExceptionHandle gives false, and a ScriptException is not caught here, so it fails
// the calling test.
bool FrameQuits(GameWindowTest* test) {
  try {
    test->Frame();
  } catch (const ExceptionHandle& error) {
    return error.type == ExceptionHandle::kTypeQuiet && error.Message() == u"Quit";
  }
  return false;
}

TEST_F(FrameStepTest, HeldKeyRepeatsOnTicksOfTheVirtualClock) {
  PressKey(app.m_hwnd, kEnter);
  std::vector<int> pulses;
  for (int tick = 1; tick <= 26; ++tick) {
    Frame();
    if (tick == 1) {
      EXPECT_EQ(g_input.pressed & kInputDecide, kInputDecide);
    }
    // The first pulse comes with the press, the second 16 ticks later and the rest every 4 ticks:
    // 1, 17, 21, 25. The next would be 29, past the loop's end at 26.
    if (g_input.repeat & kInputDecide) pulses.push_back(tick);
    Frame(1000);  // a frame between two ticks has no pulse
    EXPECT_EQ(g_input.repeat, 0u);
  }
  EXPECT_EQ(pulses, (std::vector<int>{1, 17, 21, 25}));
  Frame(10 * kTickMicros);  // a long frame takes one tick only
  ReleaseKey(app.m_hwnd, kEnter);
  Frame();
  EXPECT_EQ(g_input.released & kInputDecide, kInputDecide);
  PressKey(app.m_hwnd, kEnter);  // a new hold starts with the full delay again
  Frame();
  EXPECT_EQ(g_input.repeat & kInputDecide, kInputDecide);
  Frame();
  EXPECT_EQ(g_input.repeat, 0u);
}

TEST_F(FrameStepTest, CloseAsksAndOnlyAConfirmedCloseQuits) {
  RequestClose(app.m_hwnd);
  Frame();  // the default answer is No
  ASSERT_FALSE(platform::MessageBoxLog().empty());
  EXPECT_EQ(platform::MessageBoxLog().back().text, u"終了してもよろしいですか？");
  platform::SetMessageBoxPolicy([](const platform::MessageBoxRecord&) { return platform::IDYES; });
  RequestClose(app.m_hwnd);
  EXPECT_TRUE(FrameQuits(this));
  // No second close is requested here; the confirmation given before still ends this frame.
  EXPECT_TRUE(FrameQuits(this));  // and every frame after
  EXPECT_TRUE(platform::IsFrameWindow(app.m_hwnd));
  testing_support::AnswerBoxesByDefault();
}

TEST_F(FrameStepTest, RequestsBecomeScriptExceptionsOnce) {
  for (int32_t request = 1; request <= 3; ++request) {
    g_scriptRequest = request;
    try {
      Frame();
      ADD_FAILURE() << "request " << request << " was not thrown";
    } catch (const ScriptException& e) {
      EXPECT_EQ(e.code, request - 1);
    }
    // The request is cleared although the frame left by a throw. If it stayed set, the plain
    // Frame() below would throw again.
    EXPECT_EQ(g_scriptRequest, 0);
    Frame();  // acted on once
  }
}

TEST_F(FrameStepTest, AStepBackWithNoScriptRunningIsDropped) {
  // Static, so that the hook can read it without a capture and the test can change the answer
  // between frames.
  static bool scriptRuns = false;
  ShellHooks hooks;
  hooks.scriptRuns = [] { return scriptRuns; };
  SetShellHooks(hooks);
  g_scriptRequest = 3;
  EXPECT_NO_THROW(Frame());
  EXPECT_EQ(g_scriptRequest, 0);
  g_scriptRequest = 1;  // only the step back
  EXPECT_THROW(Frame(), ScriptException);
  scriptRuns = true;
  g_scriptRequest = 3;
  EXPECT_THROW(Frame(), ScriptException);
  SetShellHooks(ShellHooks{});
}

TEST_F(FrameStepTest, F12QuitsAtOnce) {
  PressKey(app.m_hwnd, kF12);
  EXPECT_TRUE(FrameQuits(this));
}

TEST_F(FrameStepTest, ATypedCharacterShowsForOneFrame) {
  PressKey(app.m_hwnd, 30, u'a');
  Frame();
  EXPECT_EQ(g_input.held & kInputCharTyped, kInputCharTyped);
  EXPECT_EQ(g_input.charCode, u'a');
  Frame();
  EXPECT_EQ(g_input.held & kInputCharTyped, 0u);
}

TEST_F(FrameStepTest, ButtonsCountOnlyWithThePointerInTheClientArea) {
  PressButton(app.m_hwnd, Button::kLeft, 10, 20);
  Frame();
  EXPECT_EQ(g_input.pressed & kInputLeftButton, kInputLeftButton);
  EXPECT_EQ(g_input.mouseX, 10);
  EXPECT_EQ(g_input.mouseY, 20);
  // Leaving the client area hides the held button but keeps the last inside position, so mouseX
  // stays 10. The release is still reported once the button goes up outside.
  MovePointer(app.m_hwnd, -5, 20);  // dragged out of the window
  Frame();
  EXPECT_EQ(g_input.held & kInputButtons, 0u);
  EXPECT_EQ(g_input.mouseX, 10);
  ReleaseButton(app.m_hwnd, Button::kLeft, -5, 20);
  Frame();
  EXPECT_EQ(g_input.released & kInputLeftButton, kInputLeftButton);
}

TEST_F(FrameStepTest, NoFrameCompletesWhileTheApplicationIsInactive) {
  SetApplicationActive(false);
  // Has to be arranged before the frame, which does not return while the application is inactive.
  ActivateApplicationLater(20);
  const uint32_t before = platform::TimeGetTime();
  Frame(0);  // takes the deactivation, then waits for the window system until active again
  EXPECT_EQ(g_appActive, 1);
  EXPECT_EQ(platform::TimeGetTime(), before);  // waiting moved no virtual time
}

TEST_F(FrameStepTest, KeysReadAsUpWhileTheWindowHasNoFocus) {
  PressKey(app.m_hwnd, kEnter);
  Frame();
  EXPECT_EQ(g_input.held & kInputDecide, kInputDecide);
  Deactivate(app.m_hwnd);
  Frame();
  EXPECT_EQ(g_input.held & kInputDecide, 0u);
  EXPECT_EQ(g_input.released & kInputDecide, kInputDecide);
  Activate(app.m_hwnd);
  Frame();
  EXPECT_EQ(g_input.held & kInputDecide, 0u);  // the key went up with the focus
}

}  // namespace
}  // namespace testing_support
