// A sprite moving in the game's window, for a look on a real display:
//   sprite_window [frames] [screenshot.png]
// The sprite crosses the window at 60 frames a second; the arrow keys move it up and down, a
// click puts it under the pointer, F12 or a confirmed close ends the program. The screenshot is
// taken halfway.
#include <cstdio>
#include <cstdlib>

#include "dxdraw/device/display.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/device/input.h"
#include "dxdraw/view/matrix_stack.h"
#include "lib/exception.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/shell_globals.h"
#include "main/win_app.h"
#include "platform/application.h"
#include "support/window_driver.h"

namespace {

constexpr int32_t kSide = 96;

// Makes a picture of 16-pixel checks, or of red growing to the right and green growing downwards.
// At x = 400 of 800 the red part is 400 * 255 / 800 = 127. The caller owns the surface and has to
// release it.
DxDraw::DxSurface* Picture(int32_t width, int32_t height, bool checks) {
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  surface->Create(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      auto* pixel = reinterpret_cast<uint32_t*>(surface->PixelPtr(x, y));
      *pixel = checks ? (((x / 16 + y / 16) & 1) ? 0xFFD040u : 0xC02040u)
                      : static_cast<uint32_t>((x * 255 / width) << 16 | (y * 255 / height) << 8 | 0x40);
    }
  return surface;
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is no number, and the loop then draws nothing.
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  const char* screenshot = argc > 2 ? argv[2] : nullptr;
  platform::EnsureGuiApplication();
  // The matrix stack is allocated before any view exists that could draw.
  g_matrixStack.Alloc(kMatrixStackDepth);
  WindowClass windowClass;
  windowClass.Init(u"KOVANI");
  windowClass.background = 0;
  windowClass.Register();
  WinApp app;
  if (!app.Create(u"KOVANI", u"Vellbrook", RECT{100, 100, 900, 700})) return 1;
  g_hWnd = g_hdcWindow = app.m_hwnd;
  platform::ShowFrameWindow(app.m_hwnd);
  InputParams params;
  params.window = app.m_hwnd;
  if (!InitInput(&params)) return 1;
  DxDisplay display;
  display.Create(app.m_hwnd, 800, 600, 24, false, nullptr, 0);
  g_display = &display;
  g_rootView = new DrawGroup;
  g_screen = new DxDraw::DxScreenSurface32(nullptr, nullptr);
  g_screen->CreateBackBuffer(800, 600);
  g_rootView->AddChild(g_screen);
  // The window's messages are handled by the application object, so it needs the display and
  // screen as well as the globals.
  app.m_display = &display;
  app.m_screen = g_screen;

  DxDraw::DxSurface* backgroundPicture = Picture(800, 600, false);
  DxDraw::DxSurface* spritePicture = Picture(kSide, kSide, true);
  // Added before the moving sprite, which is to appear in front of it.
  g_screen->AddChild(new DxDraw::DxSprite(backgroundPicture, nullptr, 0));
  auto* sprite = new DxDraw::DxSprite(spritePicture, nullptr, 0);
  g_screen->AddChild(sprite);

  EnableFramePacing(true);
  int32_t x = 0;
  // Centred: (600 - 96) / 2 = 252.
  int32_t y = 252;
  int frame = 0;
  try {
    for (; frame < frames; ++frame) {
      // The sprite starts again at the left edge before its right side leaves the window: from 700
      // the next step is 704 % 704 = 0.
      x = (x + 4) % (800 - kSide);
      if (g_input.held & kInputUp) y = std::max(0, y - 4);
      if (g_input.held & kInputDown) y = std::min(600 - kSide, y + 4);
      // Comes after the movement, so a click wins over it. The pointer gives the sprite's top left
      // corner, which may lie lower than the arrow keys allow; the next step down then pulls it
      // back to 504.
      if (g_input.pressed & kInputLeftButton) {
        x = g_input.mouseX;
        y = g_input.mouseY;
      }
      sprite->SetPosition(x, y);
      // Runs the frame and waits for its time. A quit leaves from here as an exception, so the
      // frame count does not include the interrupted frame.
      WaitFrame();
      if (screenshot && frame == frames / 2) testing_support::SaveScreenshot(screenshot);
    }
  } catch (const ExceptionHandle& error) {
    std::printf("left by \"%s\"\n", error.Message() == u"Quit" ? "Quit" : "error");
  }
  std::printf("%d frames, sprite at (%d, %d)\n", frame, x, y);
  // The views go first, since the sprites draw from the two pictures; only then are the program's
  // own references released.
  g_rootView->Destroy();
  spritePicture->Release();
  backgroundPicture->Release();
  return 0;
}
