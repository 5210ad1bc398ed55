// Loading an 800 x 600 JPEG and PNG into a 32-bit surface, each against the library decoding the
// same file alone; and writing a line of 32-pixel text with bold and shadow.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "dxdraw/dxdraw/dx_font.h"
#include "dxdraw/dxdraw/dx_text_context.h"
#include "dxdraw/dxsurface/dx_surface32.h"
#include "dxdraw/picture_encoders.h"
#include "dxdraw/files/png_reader.h"
#include "dxdraw/files/surface_loaders.h"

namespace {

using picture_encoders::Bytes;

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;

// Smooth shading with a little grain, as a painted background has.
Bytes Picture() {
  // The fixed seed gives the same grain on every call, so the JPEG and the PNG are encoded from
  // identical pixels and runs can be compared.
  std::mt19937 random(7);
  Bytes rgb(size_t{kWidth} * kHeight * 3);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        // The wave stays within 27 to 227 and the grain adds at most 15, so the sum never passes
        // 242 and the cast to a byte cannot wrap. Each channel has its own frequencies: red steps
        // by 0.011 a column and 0.021 a row, blue by 0.033 and 0.007.
        const double wave = 127 + 100 * std::sin(x * 0.011 * (c + 1) + y * 0.007 * (3 - c));
        rgb[(size_t{y} * kWidth + x) * 3 + c] = static_cast<uint8_t>(wave + random() % 16);
      }
  return rgb;
}

const Bytes& JpegFile() {
  // Encoded once, on the first call; both JPEG benchmarks make that call before their timed loop,
  // so the encoding is not measured.
  static const Bytes file = picture_encoders::EncodeJpeg(kWidth, kHeight, 3, Picture(), 90);
  return file;
}

const Bytes& PngFile() {
  static const Bytes file = [] {
    picture_encoders::PngParams params;
    params.width = kWidth;
    params.height = kHeight;
    const Bytes rgb = Picture();
    for (uint32_t y = 0; y < kHeight; ++y)
      params.rows.emplace_back(rgb.begin() + y * kWidth * 3, rgb.begin() + (y + 1) * kWidth * 3);
    return picture_encoders::EncodePng(params);
  }();
  return file;
}

void JpegLibraryDecode(benchmark::State& state) {
  const Bytes& file = JpegFile();
  Bytes pixels(size_t{kWidth} * kHeight * 3);
  for (auto _ : state) {
    picture_encoders::DecodeJpegRgb(file, pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(JpegLibraryDecode)->Unit(benchmark::kMillisecond);

void JpegIntoSurface(benchmark::State& state) {
  const Bytes& file = JpegFile();
  for (auto _ : state) {
    // The loader makes a new surface each time, so its creation and release count in the time,
    // while the library run keeps one pixel vector across iterations.
    DxDraw::DxSurface* surface = LoadJpegSurface(file.data(), file.size());
    benchmark::DoNotOptimize(surface);
    surface->Release();
  }
}
BENCHMARK(JpegIntoSurface)->Unit(benchmark::kMillisecond);

void PngLibraryDecode(benchmark::State& state) {
  const Bytes& file = PngFile();
  Bytes pixels(size_t{kWidth} * kHeight * 3);
  std::vector<png_bytep> rows(kHeight);
  // Row y starts y * 2400 bytes into the one block; the pointers hold only while pixels is not
  // resized.
  for (uint32_t y = 0; y < kHeight; ++y) rows[y] = pixels.data() + size_t{y} * kWidth * 3;
  for (auto _ : state) {
    picture_encoders::DecodePngRows(file, rows.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(PngLibraryDecode)->Unit(benchmark::kMillisecond);

void PngIntoSurface(benchmark::State& state) {
  const Bytes& file = PngFile();
  for (auto _ : state) {
    DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
    // Two steps are timed here: the PNG becomes a DIB in memory, then the surface loads from that.
    // The DIB's allocation and release are part of each iteration.
    const std::vector<uint8_t> dib = LoadPngToDib(file.data(), file.size());
    surface->LoadFromImage(dib.data(), dib.size());
    benchmark::DoNotOptimize(surface->GetBits());
    surface->Release();
  }
}
BENCHMARK(PngIntoSurface)->Unit(benchmark::kMillisecond);

// One line of the message window: 24 full-width characters at 32 pixels, bold with a shadow.
void TextLine(benchmark::State& state) {
  DxDraw::DxFont* font = new DxDraw::DxFont;
  font->Create(u"ＭＳ 明朝", 32);
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  surface->Create(800, 200);
  DxDraw::DxTextContext context;
  context.pFont = font;
  // The box is 768 pixels wide, which is 24 advances of 32, and 140 high.
  context.box = RECT{8, 44, 776, 184};
  context.styleFlags = DxDraw::kTextBold | DxDraw::kTextShadow | DxDraw::kTextMeasure |
                       static_cast<uint32_t>(state.range(0));
  const std::u16string line = u"春の日差しが窓から差し込み、静かな部屋に鳥の声が響いた。";
  for (auto _ : state) {
    // Begin each iteration at the same pen position, whatever the line before left there.
    context.penX = context.penY = 0;
    context.Begin(surface);
    for (char16_t c : line) surface->PutChar(&context, c);
    context.End();
  }
  // An item is one UTF-16 unit, which for this text is one character.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
  surface->Release();
  font->Release();
}
// The argument is ORed into the style flags, giving one run without anti-aliasing and one with it.
BENCHMARK(TextLine)->Arg(0)->Arg(DxDraw::kTextAntiAlias)->Unit(benchmark::kMicrosecond);

}  // namespace
