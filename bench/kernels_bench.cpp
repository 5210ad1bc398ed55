// Every 32-bit kernel of both forms, with and without source alpha, over 800 x 600, 800 x 200 and
// an odd width, against memcpy and memset of the same 800 x 600 surface; the 32-bit fills; and
// every 16-bit kernel of both forms over 800 x 600 against memcpy of that 16-bit surface; and a
// textured 800 x 600 quadrilateral, one kernel call a pixel, on a 32-bit surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/kernels/blend16_tables.h"
#include "dxdraw/kernels/blend_proc.h"
#include "dxdraw/kernels/fills.h"

namespace {

struct Size {
  int width;
  int height;
};
constexpr Size kSizes[] = {{800, 600}, {800, 200}, {799, 600}};

struct Pixels {
  std::vector<uint32_t> dest, source, mask;
  explicit Pixels(size_t count) : dest(count), source(count), mask(count) {
    std::mt19937 rng(7);
    for (size_t i = 0; i < count; ++i) {
      dest[i] = rng();
      source[i] = rng();
      mask[i] = rng();
    }
  }
};

Pixels& Shared() {
  static Pixels pixels(800 * 600);
  return pixels;
}

// The same random bits seen as 16-bit pixels: the first 800 x 600 of them.
uint16_t* Shared16(std::vector<uint32_t>& pixels) { return reinterpret_cast<uint16_t*>(pixels.data()); }

void SetBytes(benchmark::State& state, int width, int height) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * width * height * 4);
}

void Memcpy(benchmark::State& state) {
  Pixels& p = Shared();
  for (auto _ : state) {
    std::memcpy(p.dest.data(), p.source.data(), p.dest.size() * 4);
    benchmark::ClobberMemory();
  }
  SetBytes(state, 800, 600);
}

void Memcpy16(benchmark::State& state) {
  Pixels& p = Shared();
  for (auto _ : state) {
    std::memcpy(Shared16(p.dest), Shared16(p.source), 800 * 600 * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
}

void Memset(benchmark::State& state) {
  Pixels& p = Shared();
  for (auto _ : state) {
    std::memset(p.dest.data(), 0x5A, p.dest.size() * 4);
    benchmark::ClobberMemory();
  }
  SetBytes(state, 800, 600);
}

// As the 32-bit blit runs them: the vector kernel over whole pairs, the plain one over an odd
// last column.
void Kernel(benchmark::State& state, bool vector, uint32_t flags, int32_t level, Size size) {
  Pixels& p = Shared();
  BlendParams params{};
  params.flags = flags;
  params.level = level;
  params.colorMask = 0xFFFFFFFF;
  const uint32_t index = flags & kBlendIndexMask;
  const int32_t pitch = 800 * 4, even = size.width & ~1;
  for (auto _ : state) {
    if (vector) {
      BlendProcs32Mmx[index](p.dest.data(), p.source.data(), p.mask.data(), even, &params, pitch, pitch, pitch,
                             size.height);
      if (size.width & 1)
        BlendProcs32[index](p.dest.data() + even, p.source.data() + even, p.mask.data() + even, 1, &params, pitch,
                            pitch, pitch, size.height);
    } else {
      BlendProcs32[index](p.dest.data(), p.source.data(), p.mask.data(), size.width, &params, pitch, pitch, pitch,
                          size.height);
    }
    benchmark::ClobberMemory();
  }
  SetBytes(state, size.width, size.height);
}

// A 16-bit kernel as the blit runs it, over rows of 800 pixels; ns a pixel is reported as well.
void Kernel16(benchmark::State& state, bool vector, uint32_t flags, int32_t level) {
  Pixels& p = Shared();
  BlendParams params{};
  params.flags = flags;
  params.level = level;
  params.colorMask = 0xFFFF;
  const BlendProc kernel = (vector ? BlendProcs16Mmx : BlendProcs16)[flags & kBlendIndexMask];
  for (auto _ : state) {
    kernel(Shared16(p.dest), Shared16(p.source), Shared16(p.mask), 800, &params, 1600, 1600, 1600, 600);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
  state.counters["ns_per_pixel"] =
      benchmark::Counter(800 * 600, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole surface as a quadrilateral with its texture mapped 1:1, by plain copies.
void Quad(benchmark::State& state) {
  DxDraw::DxSurface* target = DxDraw::CreateSurface(32);
  DxDraw::DxSurface* texture = DxDraw::CreateSurface(32);
  target->Create(800, 600);
  texture->Create(800, 600);
  std::memcpy(texture->GetBits(), Shared().source.data(), 800 * 600 * 4);
  const DxDraw::PolygonPoint corners[] = {{0, 0}, {799, 0}, {799, 599}, {0, 599}};
  BlendParams copy{};
  for (auto _ : state) {
    target->DrawQuad(corners, texture, corners, nullptr, &copy);
    benchmark::ClobberMemory();
  }
  SetBytes(state, 800, 600);
  state.counters["ns_per_pixel"] =
      benchmark::Counter(800 * 600, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  target->Release();
  texture->Release();
}

void Fill(benchmark::State& state, int which) {
  Pixels& p = Shared();
  for (auto _ : state) {
    if (which == 0) Fill32(p.dest.data(), 800, 3200, 0x80123456, 600);
    else if (which == 1) Fill32Mmx(p.dest.data(), 800, 3200, 0x80123456, 600);
    else SetAlphaByte32(p.dest.data(), 800, 3200, 600, 0x40);
    benchmark::ClobberMemory();
  }
  SetBytes(state, 800, 600);
}

struct ModeInfo {
  uint32_t mode;
  const char* name;
  int32_t level;
};
constexpr ModeInfo kModes[] = {
    {BlendCopy, "Copy", 0},         {BlendBrightness, "Brightness", 200}, {BlendLevel, "Level", 128},
    {BlendAdd, "Add", 200},         {BlendSubtract, "Subtract", 200},     {BlendRule, "Rule", 300},
    {BlendXor, "Xor", 200},         {BlendDest, "Dest", 200},
};

// The 16-bit modes at a level inside the vector form's domain; brightness also above 32, where
// its companion runs.
constexpr ModeInfo kModes16[] = {
    {BlendCopy, "Copy", 0},           {BlendBrightness, "Brightness", 24},
    {BlendBrightness, "Brightness48", 48}, {BlendLevel, "Level", 16},
    {BlendAdd, "Add", 16},            {BlendSubtract, "Subtract", 16},
    {BlendRule, "Rule", 40},          {BlendRuleCut, "RuleCut", 16},
    {BlendBrightAdd, "BrightAdd", 16}, {BlendBrightSubtract, "BrightSubtract", 16},
    {BlendTranslucent, "Translucent", 16}, {BlendXor, "Xor", 0},
    {BlendDest, "Dest", 16},          {BlendDestKey, "DestKey", 16},
    {BlendAndMask, "AndMask", 0},
};

// The machine is shared: with repetitions, the fastest run is the one least disturbed.
benchmark::internal::Benchmark* WithMinimum(benchmark::internal::Benchmark* b) {
  return b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

int Register() {
  WithMinimum(benchmark::RegisterBenchmark("memcpy/800x600", Memcpy));
  WithMinimum(benchmark::RegisterBenchmark("memset/800x600", Memset));
  WithMinimum(benchmark::RegisterBenchmark("Fill32/800x600", Fill, 0));
  WithMinimum(benchmark::RegisterBenchmark("Fill32Mmx/800x600", Fill, 1));
  WithMinimum(benchmark::RegisterBenchmark("SetAlphaByte32/800x600", Fill, 2));
  WithMinimum(benchmark::RegisterBenchmark("Quad32/800x600", Quad))->MinTime(0.2);
  DxDraw::BuildBlendTables();
  WithMinimum(benchmark::RegisterBenchmark("memcpy16/800x600", Memcpy16));
  for (bool vector : {false, true})
    for (const ModeInfo& m : kModes16)
      for (uint32_t row = 0; row < 4; ++row) {
        const std::string name =
            std::string(vector ? "Mmx16/" : "Plain16/") + m.name + "/row" + std::to_string(row) + "/800x600";
        WithMinimum(benchmark::RegisterBenchmark(name.c_str(), Kernel16, vector, BlendIndex(m.mode, row), m.level))
            ->MinTime(0.1);
      }
  for (Size size : kSizes)
    for (bool vector : {false, true})
      for (const ModeInfo& m : kModes)
        // One destination-blend kernel serves every row.
        for (uint32_t row = 0; row < (m.mode == BlendDest ? 1u : 4u); ++row)
          for (bool sourceAlpha : {false, true}) {
            const std::string name = std::string(vector ? "Mmx/" : "Plain/") + m.name + "/row" + std::to_string(row) +
                                     (sourceAlpha ? "/alpha/" : "/") + std::to_string(size.width) + "x" +
                                     std::to_string(size.height);
            const uint32_t flags = BlendIndex(m.mode, row) | (sourceAlpha ? BlendFlagSourceAlpha : 0);
            WithMinimum(benchmark::RegisterBenchmark(name.c_str(), Kernel, vector, flags, m.level, size))->MinTime(0.1);
          }
  return 0;
}

const int registered = Register();

}  // namespace
