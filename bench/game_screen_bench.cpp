// The game screen's costs: one frame of the cross-fade of two 800 x 600 pictures (blend, window
// copy, repaint) against one copy of the surface's bytes; a GRP picture of a base layer and three
// alpha layers composed from an archive against the libraries' own decode of the same members;
// and one 32-pixel character of the message text view with the game's flags.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/offscreen_screen.h"
#include "bench/temp_archive.h"
#include "dxdraw/picture_encoders.h"
#include "dxdraw/view/view_ptr.h"
#include "main/frame_step.h"
#include "script/message/dx_mess_view2.h"
#include "script/scr_gui/screen/composite_picture.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/script_group_app.h"

namespace {

using picture_encoders::Bytes;

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;

// Smooth shading with a little grain, as a painted picture has; alpha (when asked) clears the
// left half and ramps over the right, as a figure's edge does.
Bytes Rgb(uint32_t seed, int components) {
  std::mt19937 random(seed);
  Bytes out(size_t{kWidth} * kHeight * components);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      uint8_t* p = &out[(size_t{y} * kWidth + x) * components];
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(127 + 100 * std::sin(x * 0.011 * (c + seed) + y * 0.007 * (3 - c)) + random() % 16);
      if (components == 4) p[3] = x < kWidth / 2 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (x - kWidth / 2) * 2));
    }
  return out;
}

Bytes Png(uint32_t seed) {
  picture_encoders::PngParams params;
  params.width = kWidth;
  params.height = kHeight;
  params.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  const Bytes rgba = Rgb(seed, 4);
  for (uint32_t y = 0; y < kHeight; ++y)
    params.rows.emplace_back(rgba.begin() + y * kWidth * 4, rgba.begin() + (y + 1) * kWidth * 4);
  return picture_encoders::EncodePng(params);
}

// The window, the screen and a game screen, as a scenario run has them.
struct Scene {
  Scene() {
    screen = std::make_unique<GameScreen>(group);
    for (int i = 0; i < 3; ++i) FrameStep();
  }

  OffscreenScreen offscreen;
  ScriptStateGroup_App group;
  std::unique_ptr<GameScreen> screen;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void FillPicture(DxDraw::DxSurface* surface, uint32_t seed) {
  const Bytes rgb = Rgb(seed, 3);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const uint8_t* p = &rgb[(size_t{y} * kWidth + x) * 3];
      const uint32_t pixel = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
      std::memcpy(surface->PixelPtr(static_cast<int32_t>(x), static_cast<int32_t>(y)), &pixel, 4);
    }
  surface->AddDirty(nullptr);
}

void BM_CrossFadeFrame(benchmark::State& state) {
  TheScene();
  FillPicture(PictureSurface(), 1);
  FillPicture(g_composeSurface, 2);
  ViewPtr<DxDraw::DxSprite> fade(new DxDraw::DxSprite(g_composeSurface, nullptr, BlendLevel));
  g_layerGroups[kPictureLayer]->AddChild(fade.get());
  int32_t level = 0;
  for (auto _ : state) {
    fade->m_blend.level = level = (level + 16) % 256;
    fade->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
    FrameStep();
  }
}
BENCHMARK(BM_CrossFadeFrame)->Unit(benchmark::kMicrosecond);

void BM_SurfaceMemcpy(benchmark::State& state) {
  std::vector<uint8_t> from(size_t{kWidth} * kHeight * 4, 1);
  std::vector<uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SurfaceMemcpy)->Unit(benchmark::kMicrosecond);

// A JPEG background and three PNG layers with alpha, as "ABC1110" names them.
struct Layers {
  Bytes base = picture_encoders::EncodeJpeg(kWidth, kHeight, 3, Rgb(3, 3), 90);
  Bytes layers[3] = {Png(4), Png(5), Png(6)};
  TempArchive archive{"layers.saf",
                      {{u"ABC0000.jpg", base}, {u"ABC1000.png", layers[0]}, {u"ABC0100.png", layers[1]},
                       {u"ABC0010.png", layers[2]}},
                      {}};
};

Layers& TheLayers() {
  static Layers layers;
  return layers;
}

void BM_CompositePicture(benchmark::State& state) {
  TheScene();
  g_scriptArchive = TheLayers().archive.get();
  for (auto _ : state) {
    DrawCompositePicture(u"ABC1110");
    benchmark::DoNotOptimize(g_composeSurface->GetBits());
  }
  g_scriptArchive = nullptr;
}
BENCHMARK(BM_CompositePicture)->Unit(benchmark::kMillisecond);

void BM_LibraryDecodes(benchmark::State& state) {
  const Layers& layers = TheLayers();
  Bytes rgb;
  Bytes rgba(size_t{kWidth} * kHeight * 4);
  std::vector<png_bytep> rows(kHeight);
  for (uint32_t y = 0; y < kHeight; ++y) rows[y] = rgba.data() + size_t{y} * kWidth * 4;
  for (auto _ : state) {
    picture_encoders::DecodeJpegRgb(layers.base, rgb);
    for (const Bytes& layer : layers.layers) picture_encoders::DecodePngRows(layer, rows.data());
    benchmark::DoNotOptimize(rgba.data());
  }
}
BENCHMARK(BM_LibraryDecodes)->Unit(benchmark::kMillisecond);

// One character of a text line as the game writes it: 32 pixels, bold, shadow, measured with the
// font, anti-aliased, into the message window's text view.
void BM_MessageCharacter(benchmark::State& state) {
  TextScript::DxMessView2 view(768, 140);
  view.SetFont(32, 3, u"ＭＳ 明朝");
  view.SetFlags(TextScript::kMessViewDefaultFlags | DxDraw::kTextMeasure | DxDraw::kTextAntiAlias);
  const std::u16string line = u"春の日差しが窓から差し込み、静かな部屋に鳥の声が響いた。";
  TextScript::MessRecord records[2] = {{TextScript::kMessChar, 0}, {TextScript::kMessEnd, 0}};
  size_t next = 0;
  for (auto _ : state) {
    if (next == line.size()) {
      next = 0;
      view.SetCursor(0, 0);
    }
    records[0].value = line[next++];
    view.ProcessRecords(records);
  }
}
BENCHMARK(BM_MessageCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace
