// The frame step on the offscreen platform: a frame in which nothing changed, and one in which an
// 800 x 600 sprite changed (rendered into the back buffer, copied to the window, repainted).
#include <benchmark/benchmark.h>

#include "bench/offscreen_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "main/frame_step.h"

namespace {

struct Scene {
  Scene() {
    picture = new DxDraw::DxSurfaceSprite32(800, 600);
    const RECT all{0, 0, 800, 600};
    picture->Fill(&all, 0x336699, 255);
    g_screen->AddChild(picture);
    for (int i = 0; i < 3; ++i) FrameStep();
  }

  OffscreenScreen screen;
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
