/*
 * Checks the message window: how its background and text view are laid out, how it opens and
 * closes with each effect, and how the derived window with buttons takes its colour from the
 * system picture. The animation tests run the task made by BeginOpen or BeginClose to its end and
 * record one Look per frame, which is then compared with the expected steps. Global pointers such
 * as g_messageWindow and g_systemImage are shared with the code under test, so the fixture sets
 * and clears them around each test.
 */
#include "script/message/message_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "act/act_ptr.h"
#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/view/view_ptr.h"
#include "main/shell_globals.h"
#include "script/message/screen_fixture.h"
#include "script/message/task_run.h"

namespace testing_support {
namespace {

using TextScript::DxMessWindow;

// What one frame of an animation showed.
struct Look {
  int32_t size;   // of the background's cell along the wipe
  int32_t at;     // the background's position along it
  int32_t level;  // the background's level
  bool shown;
  // The text view's own flag; it can be set while the window that contains it is hidden.
  bool textShown;
};

class MessWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Width and height, then the margins left, right, top and bottom, and last whether the text is
    // smoothed.
    window = new DxMessWindow(800, 200, 8, 24, 44, 16, 0);
    window->SetPosition(0, 400);
    g_screen->AddChild(window);
  }
  void TearDown() override {
    watch = nullptr;
    ScreenTest::TearDown();
  }

  Look LookNow(bool vertical) const {
    const SpriteCell& cell = window->m_background->m_cell;
    return Look{vertical ? cell.height : cell.width,
                static_cast<int32_t>(window->m_background->m_position[vertical ? 1 : 0]),
                window->m_background->m_blend.level, window->IsShown(), window->m_textView->IsShown()};
  }
  // Runs the task to its end, one look per frame.
  std::vector<Look> Run(ACT* task, bool vertical) {
    // The task belongs to this owner and is deleted on return, also when a run throws.
    ActPtr owner(task);
    std::vector<Look> looks;
    watch = [&](int) { looks.push_back(LookNow(vertical)); };
    TextScript::RunTaskToEnd(task);
    // The function refers to the local list, so it must not outlive this call.
    watch = nullptr;
    return looks;
  }

  DxMessWindow* window = nullptr;
};

TEST_F(MessWindowTest, ItsPartsAsMade) {
  DxDraw::DxSurfaceSprite32* background = window->m_background;
  EXPECT_EQ(window->GetFirstChild(), static_cast<ssView*>(background));
  EXPECT_EQ(background->GetNextSibling(), static_cast<ssView*>(window->m_textView)) << "the text is drawn above";
  EXPECT_EQ(background->m_blend.flags, BlendLevel);
  EXPECT_EQ(background->m_blend.level, 128);
  uint32_t pixel;
  std::memcpy(&pixel, background->PixelPtr(799, 199), 4);
  // The top byte is transparency, so a pixel of 0 is black and fully covering; it is the blend
  // level that lets the picture behind show through.
  EXPECT_EQ(pixel, 0u) << "opaque black";
  // What the margins leave: 800 - 8 - 24 = 768 and 200 - 44 - 16 = 140.
  EXPECT_EQ(window->m_textView->GetWidth(), 768);
  EXPECT_EQ(window->m_textView->GetHeight(), 140);
  EXPECT_EQ(window->m_textView->m_position[0], 8);
  EXPECT_EQ(window->m_textView->m_position[1], 44);
  EXPECT_EQ(window->m_textView->GetFlags() & DxDraw::kTextAntiAlias, 0u);
  // This window gets no parent, so the pointer has to own it.
  ViewPtr<DxMessWindow> smooth(new DxMessWindow(100, 50, 0, 0, 0, 0, 1));
  EXPECT_EQ(smooth->m_textView->GetFlags() & DxDraw::kTextAntiAlias, DxDraw::kTextAntiAlias);
}

TEST_F(MessWindowTest, WithoutAnEffectItOpensAndClosesWithinTheFrame) {
  window->Hide();
  window->m_textView->Hide();
  // No looks means the task ended without a single frame step. Opening also shows a text view that
  // was hidden on its own.
  EXPECT_TRUE(Run(window->BeginOpen(), false).empty());
  EXPECT_TRUE(window->IsShown());
  EXPECT_TRUE(window->m_textView->IsShown());
  frames = 0;
  window->Close();
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(window->IsShown());
}

TEST_F(MessWindowTest, OpeningAnOpenWindowOrClosingAClosedOneEndsAtOnce) {
  // The early end must hold for the animated effects too, where a run would otherwise take frames.
  for (int32_t effect : {1, 2, 3}) {
    window->m_effect = effect;
    window->Show();
    EXPECT_TRUE(Run(window->BeginOpen(), false).empty()) << effect;
    window->Hide();
    EXPECT_TRUE(Run(window->BeginClose(), false).empty()) << effect;
  }
}

TEST_F(MessWindowTest, EachEffectStepByStep) {
  const struct {
    const char* name;
    int32_t effect;
    bool opening;
    size_t frames;
    // Positions keep the cell centred: a size of 2 in 800 starts at (800 - 2) / 2 = 399, and a
    // size of 16 at 392.
    int32_t firstSize, firstAt, lastSize, lastAt;  // of the frames that showed the window
    int32_t sizeStep;                              // between frames, but the last step
  } cases[] = {
      {"fade in", 1, true, 65, 800, 0, 800, 0, 0},
      {"fade out", 1, false, 65, 800, 0, 800, 0, 0},
      {"wipe open", 2, true, 51, 2, 399, 800, 0, 16},
      {"wipe closed", 2, false, 51, 800, 0, 16, 392, -16},
      {"vertical wipe open", 3, true, 14, 2, 99, 200, 0, 16},
      {"vertical wipe closed", 3, false, 14, 200, 0, 8, 96, -16},
  };
  for (const auto& c : cases) {
    window->m_effect = c.effect;
    // Each case starts from the opposite state, because otherwise the task would end at once.
    c.opening ? window->Hide() : window->Show();
    const bool vertical = c.effect == 3;
    const std::vector<Look> looks = Run(c.opening ? window->BeginOpen() : window->BeginClose(), vertical);
    ASSERT_EQ(looks.size(), c.frames) << c.name;
    std::vector<Look> shown;
    for (const Look& look : looks)
      if (look.shown) shown.push_back(look);
    // The last frame of a closing already has the window hidden and so is not among the shown
    // ones.
    ASSERT_EQ(shown.size(), c.opening ? c.frames : c.frames - 1) << c.name;
    EXPECT_EQ(shown.front().size, c.firstSize) << c.name;
    EXPECT_EQ(shown.front().at, c.firstAt) << c.name;
    EXPECT_EQ(shown.back().size, c.lastSize) << c.name;
    EXPECT_EQ(shown.back().at, c.lastAt) << c.name;
    // The last step is left out because clamping can shorten it, as from 786 to 800.
    for (size_t i = 1; i + 1 < shown.size(); ++i) {
      EXPECT_EQ(shown[i].size - shown[i - 1].size, c.sizeStep) << c.name << " " << i;
      // The position moves by half the change in size, the other way, so both edges travel
      // equally.
      EXPECT_EQ(shown[i].at - shown[i - 1].at, -c.sizeStep / 2) << c.name << " " << i;
    }
    if (c.effect == 1) {
      for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].level, c.opening ? 2 * static_cast<int32_t>(i) : 128 - 2 * static_cast<int32_t>(i))
            << c.name;
    }
    // The text stays hidden until the last frame, for closing as well as for opening.
    for (size_t i = 0; i + 1 < looks.size(); ++i) EXPECT_FALSE(looks[i].textShown) << c.name << " " << i;
    // At the end the window is open with its text, or closed with everything as it was.
    const Look end = LookNow(vertical);
    EXPECT_EQ(end.shown, c.opening) << c.name;
    EXPECT_TRUE(end.textShown) << c.name;
    EXPECT_EQ(end.size, vertical ? 200 : 800) << c.name;
    EXPECT_EQ(end.at, 0) << c.name;
    EXPECT_EQ(end.level, 128) << c.name;
  }
}

class MessageWindowTest : public MessWindowTest {
 protected:
  void SetUp() override {
    MessWindowTest::SetUp();
    picture = static_cast<DxDraw::DxSurface32*>(DxDraw::CreateSurface(32));
    picture->Create(800, 600);
    picture->Fill(nullptr, 0xFFFFFF, 255);
    g_systemImage = picture;
    g_messageWindow = new MessageWindow(800, 200, 8, 24, 44, 16);
    g_messageWindow->SetPosition(0, 400);
    g_screen->AddChild(g_messageWindow);
  }
  void TearDown() override {
    // Destroyed while the system picture still exists, since the buttons use it as their source.
    g_messageWindow->Destroy();
    g_messageWindow = nullptr;
    g_systemImage = nullptr;
    picture->Release();
    MessWindowTest::TearDown();
  }
  static uint32_t BackgroundPixel(int32_t x, int32_t y) {
    uint32_t pixel;
    // Reads the background's own surface, before any blending with the screen.
    std::memcpy(&pixel, g_messageWindow->m_background->PixelPtr(x, y), 4);
    return pixel;
  }

  DxDraw::DxSurface32* picture = nullptr;
};

TEST_F(MessageWindowTest, ApplyColourTintsTheSystemPicture) {
  const uint32_t grey = 0x00C0C0C0;
  // Row 41 of the picture lands in row 1 of the background, so the background is taken from 40
  // rows down.
  std::memcpy(picture->PixelPtr(20, 41), &grey, 4);
  Settings settings;
  // Red, green, blue and the blend level.
  const uint8_t base[4] = {64, 64, 240, 160};
  std::memcpy(settings.BaseColor, base, 4);
  MessageWindow::ApplyColour(settings);
  EXPECT_EQ(BackgroundPixel(10, 10), 0x004040F0u) << "white becomes the base colour, opaque";
  // Per channel, 0xC0 & 0x40 is 0x40 and 0xC0 & 0xF0 is 0xC0.
  EXPECT_EQ(BackgroundPixel(20, 1), 0x004040C0u) << "each channel ANDed";
  const BlendParams& blend = g_messageWindow->m_background->m_blend;
  EXPECT_EQ(blend.flags, BlendFlagSourceAlpha | BlendLevel);
  EXPECT_EQ(blend.level, 160);
  // Drawn at that level over black: darker than the colour itself, the same hue.
  g_messageWindow->Show();
  Frame();
  // The window stands at y 400, so this is the background pixel (10, 10) checked above.
  const uint32_t shown = ScreenRgb(10, 410);
  EXPECT_GT(shown & 0xFF, 0x60u);
  EXPECT_LT(shown & 0xFF, 0xF0u);
  // Red and green of the base colour are equal and have to stay equal after blending.
  EXPECT_EQ(shown >> 16, shown >> 8 & 0xFF) << std::hex << shown;
}

TEST_F(MessageWindowTest, ApplyColourWithoutAWindowDoesNothing) {
  MessageWindow* window = g_messageWindow;
  g_messageWindow = nullptr;
  MessageWindow::ApplyColour(g_settings);
  // Put back before the check and the teardown, which both use the pointer.
  g_messageWindow = window;
  EXPECT_EQ(BackgroundPixel(10, 10), 0u);
}

TEST_F(MessageWindowTest, TheButtonsAndTheirFixedRectangles) {
  for (int32_t i = 0; i < kMessageButtonCount; ++i) {
    const DxDraw::DxSprite* button = g_messageWindow->m_buttons[i];
    EXPECT_EQ(button->m_source, picture);
    EXPECT_EQ(button->m_cell.source.left, 752);
    // The button pictures lie below one another in the system picture, 24 rows each, from row 288.
    EXPECT_EQ(button->m_cell.source.top, 288 + 24 * i);
    EXPECT_EQ(button->m_cell.width, 48);
    EXPECT_EQ(button->m_cell.height, 24);
    EXPECT_EQ(button->m_position[0], 752);
    EXPECT_EQ(button->m_position[1], 40 + 24 * i);
    EXPECT_EQ(button->m_blend.flags, BlendFlagSourceAlpha | BlendLevel);
    EXPECT_EQ(button->m_blend.level, kButtonLevelNormal);
  }
  // The first button follows the text view among the children, so the buttons are drawn above the
  // text.
  EXPECT_EQ(g_messageWindow->m_buttons[0]->GetPrevSibling(), static_cast<ssView*>(g_messageWindow->m_textView));
  const struct {
    int32_t x, y, button;
  } clicks[] = {{760, 450, kButtonBacklog}, {799, 487, kButtonSkip}, {752, 536, kButtonQuickLoad},
                {760, 565, -1},             {751, 450, -1}};
  g_messageWindow->SetPosition(0, 0);  // the rectangles stay where they are
  for (const auto& c : clicks)
    EXPECT_EQ(FindRectAt(g_messageWindow->m_buttonRects, kMessageButtonCount, c.x, c.y), c.button) << c.x << "," << c.y;
}

}  // namespace
}  // namespace testing_support
