// The frame window's toolkit side: what its events record, what its devices read, its picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame_window.h"
#include "platform/input_devices.h"
#include "platform/key_codes.h"
#include "platform/pixel_geometry.h"
#include "platform/window_message.h"
#include "support/window_driver.h"

namespace platform {
namespace {

using testing_support::Button;

// Left, top, right and bottom edges, so the client area is 900 - 100 = 800 by 700 - 100 = 600
// pixels. The expected paint area, the clipping and the pointer limits below follow from this
// size.
constexpr RECT kClient{100, 100, 900, 700};

// Takes messages until the queue is empty and keeps their order. Tests drain again after acting,
// so that their counts cover just what they caused.
std::vector<WindowMessage> DrainMessages() {
  std::vector<WindowMessage> messages;
  WindowMessage m;
  while (PeekWindowMessage(&m)) messages.push_back(m);
  return messages;
}

int Count(const std::vector<WindowMessage>& messages, uint32_t message) {
  int n = 0;
  for (const WindowMessage& m : messages) n += m.message == message;
  return n;
}

// Gives each test a shown, active window with input attached. The messages and paint area of the
// first showing are taken out in SetUp and kept for the one test that examines them, so the others
// start with an empty queue and nothing left to paint.
class FrameWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::ShowActive(nullptr);  // makes the application
    window_ = CreateFrameWindow(u"Test", kClient);
    ASSERT_NE(window_, nullptr);
    testing_support::ShowActive(window_);
    ASSERT_TRUE(AttachInput(window_));
    testing_support::ProcessEvents();
    firstMessages_ = DrainMessages();
    // BeginPaint both returns the area waiting to be painted and takes it, so a second call
    // without new exposure returns an empty rectangle.
    firstPaint_ = BeginPaint(window_);
  }
  void TearDown() override { DestroyFrameWindow(window_); }

  WindowHandle window_ = nullptr;
  std::vector<WindowMessage> firstMessages_;
  RECT firstPaint_;
};

TEST_F(FrameWindowTest, ShowingTheWindowAsksTheGameToPaintItAll) {
  EXPECT_EQ(Count(firstMessages_, WM_PAINT), 1);
  EXPECT_EQ(firstPaint_.left, 0);
  EXPECT_EQ(firstPaint_.top, 0);
  EXPECT_EQ(firstPaint_.right, 800);
  EXPECT_EQ(firstPaint_.bottom, 600);
}

// The test never calls BeginPaint inside the loop, so DefaultWindowProc has to take the pending
// area when it gets WM_PAINT. The second round shows that a later exposure still brings exactly
// one WM_PAINT, and the final check that no area is left over.
TEST_F(FrameWindowTest, APaintLeftToTheDefaultProcedureIsTakenSoTheNextOneIsAskedFor) {
  for (int round = 0; round < 2; ++round) {
    testing_support::Expose(window_);
    const std::vector<WindowMessage> messages = DrainMessages();
    ASSERT_EQ(Count(messages, WM_PAINT), 1) << round;
    for (const WindowMessage& m : messages) DefaultWindowProc(m.window, m.message, m.wParam, m.lParam);
  }
  EXPECT_TRUE(IsRectEmpty(BeginPaint(window_)));
}

// A close request must not destroy the window by itself. It becomes a WM_CLOSE message, and the
// window still exists until the program acts on it.
TEST_F(FrameWindowTest, CloseIsOnlyRecorded) {
  testing_support::RequestClose(window_);
  EXPECT_TRUE(IsFrameWindow(window_));
  EXPECT_EQ(Count(DrainMessages(), WM_CLOSE), 1);
}

TEST_F(FrameWindowTest, KeysFollowScanCodesAndTypedCharactersAreRecorded) {
  // The second argument is an input event number, which is translated to a DIK code. The optional
  // last one is the typed character, and just this press supplies one, hence the single WM_CHAR.
  testing_support::PressKey(window_, 28, u'\r');  // Enter
  testing_support::PressKey(window_, 54);         // right Shift
  testing_support::PressKey(window_, 96);         // keypad Enter
  uint8_t keys[kKeyboardCodeCount];
  ASSERT_TRUE(ReadKeyboardState(keys));
  EXPECT_EQ(keys[DIK_RETURN], kKeyDown);
  EXPECT_EQ(keys[DIK_RSHIFT], kKeyDown);
  EXPECT_EQ(keys[DIK_NUMPADENTER], kKeyDown);
  EXPECT_EQ(keys[DIK_LSHIFT], 0);
  const std::vector<WindowMessage> messages = DrainMessages();
  ASSERT_EQ(Count(messages, WM_CHAR), 1);
  EXPECT_EQ(messages.front().wParam, u'\r');
  // Bits 16 to 23 of lParam carry the code of the key that typed the character.
  EXPECT_EQ((messages.front().lParam >> 16) & 0xFF, DIK_RETURN);

  testing_support::ReleaseKey(window_, 28);
  ASSERT_TRUE(ReadKeyboardState(keys));
  EXPECT_EQ(keys[DIK_RETURN], 0);
  EXPECT_EQ(keys[DIK_RSHIFT], kKeyDown);
}

// Both press and release arrive before the first read, so reading the current state alone would
// miss the tap. The devices report it as down for one read, and that read uses it up.
TEST_F(FrameWindowTest, ATapBetweenTwoReadsReadsAsDownOnce) {
  testing_support::PressKey(window_, 103);  // up
  testing_support::ReleaseKey(window_, 103);
  testing_support::PressButton(window_, Button::kRight, 5, 5);
  testing_support::ReleaseButton(window_, Button::kRight, 5, 5);
  uint8_t keys[kKeyboardCodeCount];
  MouseState mouse;
  ASSERT_TRUE(ReadKeyboardState(keys));
  ASSERT_TRUE(ReadMouseState(&mouse));
  EXPECT_EQ(keys[DIK_UP], kKeyDown);
  EXPECT_EQ(mouse.buttons[1], kKeyDown);
  ASSERT_TRUE(ReadKeyboardState(keys));
  ASSERT_TRUE(ReadMouseState(&mouse));
  EXPECT_EQ(keys[DIK_UP], 0);
  EXPECT_EQ(mouse.buttons[1], 0);
}

TEST_F(FrameWindowTest, FocusLossReleasesEverything) {
  testing_support::PressKey(window_, 1);  // Esc
  testing_support::PressButton(window_, Button::kLeft, 10, 10);
  testing_support::Deactivate(window_);
  uint8_t keys[kKeyboardCodeCount];
  MouseState mouse;
  // Without the focus both reads fail, so a caller must not use the buffers it passed.
  EXPECT_FALSE(ReadKeyboardState(keys));
  EXPECT_FALSE(ReadMouseState(&mouse));
  testing_support::Activate(window_);
  ASSERT_TRUE(ReadKeyboardState(keys));
  ASSERT_TRUE(ReadMouseState(&mouse));
  // No release event was sent for the key or the button. Losing the focus has to clear them, or
  // they would seem held down after the return.
  EXPECT_EQ(keys[DIK_ESCAPE], 0);
  EXPECT_EQ(mouse.buttons[0], 0);
  const std::vector<WindowMessage> messages = DrainMessages();
  ASSERT_GE(Count(messages, WM_ACTIVATE), 2);
  // The last WM_ACTIVATE decides what the program believes, so it must be the one for the regained
  // focus.
  uintptr_t lastActivation = WA_INACTIVE;
  for (const WindowMessage& m : messages)
    if (m.message == WM_ACTIVATE) lastActivation = m.wParam;
  EXPECT_EQ(lastActivation, WA_ACTIVE);
}

// The repeated false changes nothing and records nothing: three calls give two messages, first 0
// and then 1.
TEST_F(FrameWindowTest, ApplicationActivationIsRecordedOnChangesOnly) {
  testing_support::SetApplicationActive(false);
  testing_support::SetApplicationActive(false);
  testing_support::SetApplicationActive(true);
  const std::vector<WindowMessage> messages = DrainMessages();
  ASSERT_EQ(Count(messages, WM_ACTIVATEAPP), 2);
  EXPECT_EQ(messages[0].wParam, 0u);
  EXPECT_EQ(messages[1].wParam, 1u);
}

TEST_F(FrameWindowTest, PointerMovesAreCoalescedAndTheWheelAccumulates) {
  testing_support::MovePointer(window_, 10, 20);
  testing_support::MovePointer(window_, 30, 40);
  testing_support::TurnWheel(window_, 120);
  testing_support::TurnWheel(window_, 120);
  const std::vector<WindowMessage> messages = DrainMessages();
  ASSERT_EQ(Count(messages, WM_MOUSEMOVE), 1);
  // The single move message holds the latest position, not the first one.
  EXPECT_EQ(messages.back().lParam, MakeLParam(30, 40));
  MouseState mouse;
  ASSERT_TRUE(ReadMouseState(&mouse));
  // Wheel turns add up between reads: 120 + 120 = 240. Reading starts the sum again at zero, as
  // the next read shows.
  EXPECT_EQ(mouse.dz, 240);
  // The step from x = 10 to x = 30 gives 20. The first move has no earlier position to count from.
  EXPECT_EQ(mouse.dx, 20);
  ASSERT_TRUE(ReadMouseState(&mouse));
  EXPECT_EQ(mouse.dz, 0);
  testing_support::LeaveWindow(window_);
  // A pointer outside the window is reported as -1, which is no valid client coordinate.
  EXPECT_EQ(GetClientCursorPos(window_).x, -1);
}

TEST_F(FrameWindowTest, TheWindowCopyReachesTheFrontImageAndAsksNoPaintOfTheGame) {
  std::vector<uint32_t> pixels(4 * 3, 0x00123456);
  pixels[0] = 0x00ABCDEF;
  // Bottom-up rows: the first row in memory is the bottom one.
  const auto* lastRow = reinterpret_cast<const uint8_t*>(pixels.data() + 4 * 2);
  // The source starts at the last row in memory and steps back 16 bytes a row, 4 pixels of 4
  // bytes. The first row in memory, with pixels[0], therefore lands at y = 10 + 2 = 12. Just two
  // of the four columns fit, since x = 798 is two short of the width of 800.
  CopyToWindow(window_, 798, 10, 4, 3, lastRow, -16);
  testing_support::ProcessEvents();
  EXPECT_EQ(GetWindowPixel(window_, 798, 10), 0x00123456u);
  EXPECT_EQ(GetWindowPixel(window_, 798, 12), 0x00ABCDEFu);
  EXPECT_EQ(GetWindowPixel(window_, 797, 10), 0u);
  // The copy may cause the toolkit to redraw, but that must not reach the program as a request to
  // paint.
  EXPECT_EQ(Count(DrainMessages(), WM_PAINT), 0);
  EXPECT_TRUE(IsRectEmpty(BeginPaint(window_)));
}

TEST_F(FrameWindowTest, FullScreenMapsThePointerBackToClientPixels) {
  SetWindowFullScreen(window_, true, -1);
  testing_support::ProcessEvents();
  ASSERT_TRUE(IsWindowFullScreen(window_));
  const int32_t w = testing_support::ViewWidth(window_);
  const int32_t h = testing_support::ViewHeight(window_);
  const PictureFit fit = FitPicture(800, 600, w, h);
  // The right and bottom edges are exclusive, so the last picture pixel is one less on each axis
  // and maps to 799, 599.
  testing_support::MovePointer(window_, fit.target.right - 1, fit.target.bottom - 1);
  EXPECT_EQ(GetClientCursorPos(window_).x, 799);
  EXPECT_EQ(GetClientCursorPos(window_).y, 599);
  testing_support::MovePointer(window_, fit.target.left, fit.target.top);
  EXPECT_EQ(GetClientCursorPos(window_).x, 0);
  EXPECT_EQ(GetClientCursorPos(window_).y, 0);
  // The menu bar lies over the picture in full screen and can be taken off.
  SetWindowMenu(window_, nullptr);
  EXPECT_EQ(GetWindowMenu(window_), nullptr);
  // The menu bar outlives its removal and can be fetched and attached again.
  SetWindowMenu(window_, GetWindowMenuBar(window_));
  EXPECT_NE(GetWindowMenu(window_), nullptr);
  SetWindowFullScreen(window_, false, -1);
  testing_support::ProcessEvents();
  EXPECT_EQ(testing_support::ViewWidth(window_), 800);
  EXPECT_EQ(testing_support::ViewHeight(window_), 600);
}

// The smaller of the two scales wins and the rest is split into equal bars. For 1920 x 1080 that
// is 1.8, giving 1440 x 1080 and bars of (1920 - 1440) / 2 = 240. For 1280 x 1024 it is 1.6,
// giving 1280 x 960 and bars of 32.
TEST(PictureFitTest, ScalesToFitWithBarsAndMapsBothWays) {
  struct Case {
    int32_t viewW, viewH;
    RECT target;
  } cases[] = {
      {800, 600, {0, 0, 800, 600}},
      {1920, 1080, {240, 0, 1680, 1080}},
      {1280, 1024, {0, 32, 1280, 992}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = FitPicture(800, 600, c.viewW, c.viewH);
    EXPECT_EQ(fit.target.left, c.target.left) << c.viewW;
    EXPECT_EQ(fit.target.top, c.target.top) << c.viewW;
    EXPECT_EQ(fit.target.right, c.target.right) << c.viewW;
    EXPECT_EQ(fit.target.bottom, c.target.bottom) << c.viewW;
    const RECT view = PictureToView(fit, {10, 10, 20, 20});
    const RECT back = ViewToPicture(fit, view);
    // The way back may grow the rectangle through rounding but must not shrink it, or a strip of a
    // changed area could stay unpainted.
    EXPECT_LE(back.left, 10);
    EXPECT_GE(back.right, 20);
    // One pixel into the left bar must come out negative. At 1920 wide it is -1 x 800 / 1440 =
    // -0.56, which truncation would turn into column 0 of the picture.
    EXPECT_LT(ViewToPicture(fit, POINT{c.target.left - 1, c.target.top}).x, 0) << c.viewW;
  }
}

}  // namespace
}  // namespace platform
