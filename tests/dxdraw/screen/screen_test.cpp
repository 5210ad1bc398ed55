// The screen's redraw as it reaches a real (offscreen) window: which rectangles are repainted,
// with what, and when.
#include <gtest/gtest.h>

#include "dxdraw/view/draw_context.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/matrix_stack.h"
#include "platform/frame_window.h"
#include "support/window_driver.h"

namespace DxDraw {
namespace {

constexpr uint32_t kMarker = 0xFF00FF;  // what the window shows where nothing was copied
constexpr uint32_t kRed = 0xFF0000;

DxSurface* SolidSurface(int32_t width, int32_t height, uint32_t colour) {
  DxSurface* surface = CreateSurface(32);
  surface->Create(width, height);
  surface->Fill(nullptr, colour, 255);
  return surface;
}

class ScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::ShowActive(nullptr);
    window = platform::CreateFrameWindow(u"Screen", {0, 0, 800, 600});
    g_matrixStack.Alloc(kMatrixStackDepth);
    screen = new DxScreenSurface32(nullptr, nullptr);
    screen->CreateBackBuffer(800, 600);
    root.AddChild(screen);
    picture = SolidSurface(32, 32, kRed);
    sprite = new DxSprite(picture, nullptr, 0);
    screen->AddChild(sprite);
    Frame();
  }
  void TearDown() override {
    root.Detach();
    picture->Release();
    g_matrixStack.Free();
    platform::DestroyFrameWindow(window);
  }

  // One draw of the root, with the window showing the marker colour beforehand.
  void Frame() {
    platform::FillWindow(window, kMarker);
    DrawContext context{};
    context.hdc = window;
    root.Draw(&context);
  }
  uint32_t Pixel(int32_t x, int32_t y) { return platform::GetWindowPixel(window, x, y); }

  platform::WindowHandle window = nullptr;
  DrawGroup root;
  DxScreenSurface32* screen = nullptr;
  DxSurface* picture = nullptr;
  DxSprite* sprite = nullptr;
};

TEST_F(ScreenTest, AMovedSpriteRepaintsTheUnionOfItsOldAndNewPlaces) {
  sprite->SetPosition(100, 0);
  Frame();
  EXPECT_EQ(Pixel(0, 0), 0u);  // the old place, cleared
  EXPECT_EQ(Pixel(60, 31), 0u);
  EXPECT_EQ(Pixel(100, 0), kRed);
  EXPECT_EQ(Pixel(131, 31), kRed);
  EXPECT_EQ(Pixel(132, 0), kMarker);  // outside (0, 0, 132, 32) nothing was copied
  EXPECT_EQ(Pixel(0, 32), kMarker);
  Frame();
  EXPECT_EQ(Pixel(100, 0), kMarker);  // nothing changed, nothing copied
}

TEST_F(ScreenTest, HidingRepaintsTheOldPlaceAndShowingTheNewOne) {
  sprite->Hide();
  Frame();
  EXPECT_EQ(Pixel(0, 0), 0u);
  EXPECT_EQ(Pixel(31, 31), 0u);
  EXPECT_EQ(Pixel(32, 0), kMarker);
  sprite->SetPosition(200, 100);  // moved while hidden: still nothing to show
  Frame();
  EXPECT_EQ(Pixel(200, 100), kMarker);
  sprite->Show();
  Frame();
  EXPECT_EQ(Pixel(200, 100), kRed);
  EXPECT_EQ(Pixel(0, 0), kMarker);  // the old place is not painted again
}

TEST_F(ScreenTest, OnlyTheChangedRowsOfASourceAreRepainted) {
  auto* text = new DxSurfaceSprite32(720, 126);
  text->SetPosition(40, 400);
  screen->AddChild(text);
  Frame();
  const RECT bottom{0, 106, 720, 126};
  text->Fill(&bottom, 0x00FF00, 255);
  Frame();
  EXPECT_EQ(Pixel(40, 506), 0x00FF00u);
  EXPECT_EQ(Pixel(759, 525), 0x00FF00u);
  EXPECT_EQ(Pixel(40, 505), kMarker);
  EXPECT_EQ(Pixel(40, 526), kMarker);
}

TEST_F(ScreenTest, ASpriteOutsideTheBackBufferIsSkipped) {
  struct Case {
    float x, y;
  } cases[] = {{900, 700}, {-40000, 0}};  // the second one beyond even the 16-bit range
  for (const Case& c : cases) {
    auto* far = new DxSprite(picture, nullptr, 0);
    far->SetPosition(c.x, c.y);
    screen->AddChild(far);
    Frame();
    EXPECT_EQ(Pixel(0, 0), kMarker) << c.x;
    EXPECT_EQ(Pixel(799, 599), kMarker) << c.x;
  }
}

TEST_F(ScreenTest, TheSkipCounterRendersOneFrameInReloadPlusOne) {
  screen->m_skipReload = 3;
  std::vector<int> rendered;
  for (int frame = 1; frame <= 9; ++frame) {
    sprite->SetPosition(frame * 40, 0);
    Frame();
    if (Pixel(frame * 40, 0) == kRed) rendered.push_back(frame);
  }
  EXPECT_EQ(rendered, (std::vector<int>{1, 5, 9}));
  // The last render repainted from frame 5's place to frame 9's, not frame 4's.
  EXPECT_EQ(Pixel(160, 0), kMarker);
  EXPECT_EQ(Pixel(200, 0), 0u);
}

TEST_F(ScreenTest, APaintRedrawsTheWholeClientWithoutCommitting) {
  sprite->SetPosition(300, 300);
  RECT client{0, 0, 800, 600};
  platform::FillWindow(window, kMarker);
  screen->OnMessage(VM_PAINT, reinterpret_cast<ViewParam>(&client), reinterpret_cast<ViewParam>(window));
  EXPECT_EQ(Pixel(799, 599), 0u);
  EXPECT_EQ(Pixel(300, 300), kRed);
  EXPECT_NE(sprite->m_redrawFlags, 0u);
  Frame();  // the next render still sees the move
  EXPECT_EQ(Pixel(0, 0), 0u);
  EXPECT_EQ(Pixel(300, 300), kRed);
}

// A red picture at (200, 200) is hidden while the case's sprite appears over its place: what the
// red one left in the back buffer is cleared before the new sprite is drawn, unless the new one
// copies its pixels over all of the repainted area.
TEST_F(ScreenTest, ARepaintedAreaIsClearedUnlessAPlainCopyCoversAllOfIt) {
  struct Case {
    const char* name;
    uint32_t colour;
    uint8_t alpha;
    int32_t side;       // of the new sprite's surface
    int32_t cellSide;   // of its cell's source rectangle
    uint32_t flags;
    uint32_t at210;     // the window at (210, 210) and (250, 250) afterwards
    uint32_t at250;
  } cases[] = {
      {"a plain copy over all of it", 0x0000FF, 255, 64, 64, 0, 0x0000FF, 0x0000FF},
      {"a plain copy over a part", 0x0000FF, 255, 32, 32, 0, 0x0000FF, 0},
      {"a cell beyond its surface", 0x0000FF, 255, 32, 64, 0, 0x0000FF, 0},
      {"a blend over all of it", 0x0000FF, 128, 64, 64, BlendFlagSourceAlpha, 0x000080, 0x000080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxSurface* redPicture = SolidSurface(64, 64, kRed);
    DxSurface* newPicture = CreateSurface(32);
    newPicture->Create(c.side, c.side);
    newPicture->Fill(nullptr, c.colour, c.alpha);
    const SpriteCell cell{static_cast<uint16_t>(c.cellSide), static_cast<uint16_t>(c.cellSide), 0, 0,
                          RECT{0, 0, c.cellSide, c.cellSide}, 0};
    auto* newSprite = new DxSprite(newPicture, &cell, c.flags);
    auto* red = new DxSprite(redPicture, nullptr, 0);
    newSprite->SetPosition(200, 200);
    red->SetPosition(200, 200);
    newSprite->Hide();
    screen->AddChild(newSprite);
    screen->AddChild(red);
    Frame();
    ASSERT_EQ(Pixel(250, 250), kRed);
    red->Hide();
    newSprite->Show();
    Frame();
    EXPECT_NEAR(static_cast<double>(Pixel(210, 210)), static_cast<double>(c.at210), 1.0);
    EXPECT_EQ(Pixel(250, 250), c.at250);
    newSprite->Destroy();
    red->Destroy();
    Frame();
    newPicture->Release();
    redPicture->Release();
  }
}

TEST_F(ScreenTest, ReleasingAHeldSurfaceSpriteDetachesItAndKeepsItAlive) {
  auto* owned = new DxSurfaceSprite32(16, 16);
  screen->AddChild(owned);
  owned->AddRef();
  EXPECT_EQ(owned->Release(), 1);
  EXPECT_EQ(owned->m_parent, nullptr);
  EXPECT_EQ(owned->GetWidth(), 16);
  EXPECT_EQ(owned->Release(), 0);
}

TEST_F(ScreenTest, TheScreenCopyHoldsThePicture) {
  sprite->SetPosition(10, 10);
  Frame();
  DxSurface* copy = screen->CopyScreen();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetWidth(), 800);
  EXPECT_EQ(*reinterpret_cast<uint32_t*>(copy->PixelPtr(10, 10)) & 0xFFFFFF, kRed);
  copy->Release();
}

TEST(DirtyRectListTest, UnionModeKeepsOneRectangleAndOtherModesKeepSeparateOnes) {
  DirtyRectList list(3);
  list.Add({0, 0, 32, 32});
  list.Add({100, 0, 132, 32});
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.rects[0].right, 132);
  list.Clear(1);
  list.Add({0, 0, 10, 10});
  list.Add({2, 2, 5, 5});  // inside: dropped
  EXPECT_EQ(list.count, 1);
  list.Add({-5, -5, 20, 20});  // holds the first: that one is emptied
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.rects[0].right, 0);
  list.Add({50, 50, 60, 60});
  list.Add({70, 70, 80, 80});  // beyond the capacity
  EXPECT_EQ(list.count, 3);
}

}  // namespace
}  // namespace DxDraw
