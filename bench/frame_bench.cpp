// The frame step on the offscreen platform: a frame in which nothing changed, and one in which an
// 800 x 600 sprite changed (rendered into the back buffer, copied to the window, repainted).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "dxdraw/device/display.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/device/input.h"
#include "dxdraw/view/matrix_stack.h"
#include "main/frame_step.h"
#include "main/shell_globals.h"
#include "platform/application.h"
#include "platform/frame_window.h"

namespace {

struct Scene {
  Scene() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::EnsureGuiApplication();
    g_matrixStack.Alloc(kMatrixStackDepth);
    window = platform::CreateFrameWindow(u"Frame", {0, 0, 800, 600});
    platform::ShowFrameWindow(window);
    g_hWnd = g_hdcWindow = window;
    InputParams params;
    params.window = window;
    InitInput(&params);
    display.Create(window, 800, 600, 24, false, nullptr, 0);
    g_display = &display;
    g_rootView = new DrawGroup;
    g_screen = new DxDraw::DxScreenSurface32(nullptr, nullptr);
    g_screen->CreateBackBuffer(800, 600);
    g_rootView->AddChild(g_screen);
    picture = new DxDraw::DxSurfaceSprite32(800, 600);
    const RECT all{0, 0, 800, 600};
    picture->Fill(&all, 0x336699, 255);
    g_screen->AddChild(picture);
    for (int i = 0; i < 3; ++i) FrameStep();
  }

  platform::WindowHandle window;
  DxDisplay display;
  DxDraw::DxSurfaceSprite32* picture;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_IdleFrame(benchmark::State& state) {
  TheScene();
  for (auto _ : state) FrameStep();
}
BENCHMARK(BM_IdleFrame);

void BM_FullScreenSpriteChanged(benchmark::State& state) {
  Scene& scene = TheScene();
  uint32_t colour = 0;
  for (auto _ : state) {
    // New pixels in the whole source: the next frame renders, copies and repaints all of it.
    scene.picture->Fill(nullptr, colour++ & 0xFFFFFF, 255);
    FrameStep();
  }
}
BENCHMARK(BM_FullScreenSpriteChanged);

}  // namespace
