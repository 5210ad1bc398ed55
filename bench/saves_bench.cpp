// Speed of the save files: a save of a page with 500 variables (thumbnail from the picture on
// screen, the file built, written), apart from the flush to disk; a load of that slot; and the 99
// slot headers read as the save and load dialog lists them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "dxdraw/screen/dx_sprite.h"
#include "lib/combase/com_ptr.h"
#include "main/shell_globals.h"
#include "platform/file.h"
#include "platform/local_time.h"
#include "platform/utf8.h"
#include "script/script_group.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/slot_file.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/variables.h"

namespace {

constexpr int32_t kVariables = 500;

// A data folder of its own with its "save" folder, removed when the program ends, and a picture
// on screen.
class BenchGame {
 public:
  BenchGame()
      : path_(std::filesystem::temp_directory_path() / ("kovani-bench-saves-" + std::to_string(::getpid()))),
        picture_(DxDraw::CreateSurface(32)) {
    std::filesystem::create_directories(path_ / "save");
    g_dataFolder = platform::Utf8ToUtf16(path_.string() + "/");
    picture_->Create(kScreenWidth, kScreenHeight);
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        const uint32_t pixel = static_cast<uint32_t>(x * 255 / kScreenWidth) << 16 | static_cast<uint32_t>(y * 255 / kScreenHeight);
        std::memcpy(picture_->PixelPtr(x, y), &pixel, 4);
      }
    sprite_ = std::make_unique<DxDraw::DxSprite>(picture_.get(), nullptr, 0);
    g_pictureSprite = sprite_.get();
  }
  ~BenchGame() {
    g_pictureSprite = nullptr;
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path path_;
  ComPtr<DxDraw::DxSurface> picture_;
  std::unique_ptr<DxDraw::DxSprite> sprite_;
};

void SetUpPage() {
  static BenchGame game;
  g_backlog = std::make_unique<std::deque<BacklogEntry>>();
  TextScript::g_currentPage = 12;
  TextScript::ClearVariableMap(TextScript::g_variableTable);
  for (int32_t i = 0; i < kVariables; ++i)
    TextScript::SetVariable(TextScript::g_variableTable, platform::Utf8ToUtf16("FLAG_" + std::to_string(i)), i);
  TextScript::SnapshotVariables();
}

// The part of a save that is the program's own work: the thumbnail and the file's bytes.
void BM_BuildSlotFile(benchmark::State& state) {
  SetUpPage();
  platform::SYSTEMTIME now;
  platform::GetLocalTime(&now);
  for (auto _ : state) benchmark::DoNotOptimize(BuildSlotFile(u"comment", now));
}
BENCHMARK(BM_BuildSlotFile)->Unit(benchmark::kMillisecond);

void BM_SaveWithoutFlush(benchmark::State& state) {
  SetUpPage();
  platform::SYSTEMTIME now;
  platform::GetLocalTime(&now);
  const std::u16string path = SaveSlotPath(1);
  for (auto _ : state) {
    const std::vector<uint8_t> file = BuildSlotFile(u"comment", now);
    benchmark::DoNotOptimize(platform::WriteFileBytes(path, file.data(), file.size(), platform::FileFlush::kNone));
  }
}
BENCHMARK(BM_SaveWithoutFlush)->Unit(benchmark::kMillisecond);

void BM_SaveWithFlush(benchmark::State& state) {
  SetUpPage();
  for (auto _ : state) benchmark::DoNotOptimize(SaveSlot(2, u"comment"));
}
BENCHMARK(BM_SaveWithFlush)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  SetUpPage();
  SaveSlot(3, u"comment");
  for (auto _ : state) benchmark::DoNotOptimize(LoadGameSlot(3));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_ReadEverySlotHeader(benchmark::State& state) {
  SetUpPage();
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) SaveSlot(slot, u"comment");
  uint8_t header[kSlotHeaderBytes];
  for (auto _ : state) {
    for (int32_t slot = 1; slot <= kSlotCount; ++slot)
      if (SlotExists(slot)) benchmark::DoNotOptimize(ReadSlotHeader(slot, header));
  }
}
BENCHMARK(BM_ReadEverySlotHeader)->Unit(benchmark::kMillisecond);

}  // namespace
