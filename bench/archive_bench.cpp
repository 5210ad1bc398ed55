// Speed of the member decoders and of member look-up. The zlib member is measured against zlib's
// own inflate of the same bytes in the same program.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/lzss.h"
#include "lib/combase/com_ptr.h"
#include "platform/utf8.h"
#include "tools/lzss_encoder.h"
#include "tools/saf_writer.h"
#include "bench/temp_archive.h"

namespace {

// Script-like text: words from a small vocabulary with numbers, as the game's members mostly are.
std::vector<uint8_t> TextLike(size_t size) {
  static const char* const kWords[] = {"the ", "hero ", "looked ", "at ", "her ", "and ", "said ", "nothing ",
                                       "\n", "「", "」", "GRP ", "BGM ", "WAIT ", "。", "、"};
  std::mt19937 random(42);
  std::string text;
  while (text.size() < size) {
    text += kWords[random() % 16];
    if (random() % 8 == 0) text += std::to_string(random() % 1000);
  }
  return {text.begin(), text.begin() + static_cast<ptrdiff_t>(size)};
}

constexpr size_t kMemberSize = 4 << 20;

void BM_LzssDecode(benchmark::State& state) {
  const std::vector<uint8_t> input = TextLike(kMemberSize);
  const std::vector<uint8_t> stream = LzssEncode(input.data(), input.size());
  std::vector<uint8_t> output(input.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(LzssDecode(output.data(), output.size(), stream.data(), stream.size()));
    benchmark::ClobberMemory();
  }
  if (output != input) state.SkipWithError("the decoded bytes differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_LzssDecode)->Unit(benchmark::kMillisecond);

struct ZlibFixture {
  std::vector<uint8_t> input = TextLike(kMemberSize);
  std::vector<uint8_t> stream;
  TempArchive archive{"zlib.saf", {{u"member.txt", input}}, {6, saf_writer::Encoding::kZlib, false}};

  ZlibFixture() {
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    stream.resize(size);
    compress2(stream.data(), &size, input.data(), static_cast<uLong>(input.size()), Z_BEST_COMPRESSION);
    stream.resize(size);
  }
  static ZlibFixture& Get() {
    static ZlibFixture fixture;
    return fixture;
  }
};

// zlib's own inflate of the member's bytes, from memory into a buffer that exists already.
void BM_ZlibInflateDirect(benchmark::State& state) {
  const ZlibFixture& f = ZlibFixture::Get();
  std::vector<uint8_t> output(f.input.size());
  for (auto _ : state) {
    uLongf size = static_cast<uLongf>(output.size());
    benchmark::DoNotOptimize(uncompress(output.data(), &size, f.stream.data(), static_cast<uLong>(f.stream.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.input.size()));
}
BENCHMARK(BM_ZlibInflateDirect)->Unit(benchmark::kMillisecond);

// The same member through the archive: open, read the stored bytes from the file, inflate.
void BM_LoadArchiveFileZlib(benchmark::State& state) {
  const ZlibFixture& f = ZlibFixture::Get();
  std::vector<uint8_t> output(f.input.size());
  uint32_t size = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadArchiveFile(f.archive.get(), u"member.txt", output.data(), output.size(), &size));
    benchmark::ClobberMemory();
  }
  if (output != f.input) state.SkipWithError("the decoded bytes differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.input.size()));
}
BENCHMARK(BM_LoadArchiveFileZlib)->Unit(benchmark::kMillisecond);

// As the game calls it: a new buffer for every load.
void BM_LoadArchiveFileZlibNewBuffer(benchmark::State& state) {
  const ZlibFixture& f = ZlibFixture::Get();
  for (auto _ : state) {
    const std::unique_ptr<uint8_t[]> bytes(LoadArchiveFile(f.archive.get(), u"member.txt"));
    benchmark::DoNotOptimize(bytes.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.input.size()));
}
BENCHMARK(BM_LoadArchiveFileZlibNewBuffer)->Unit(benchmark::kMillisecond);

// Exists on an archive of 10,000 members: all in the root (range 0), or 100 folders of 100.
void BM_FindMember(benchmark::State& state) {
  const bool nested = state.range(0) != 0;
  std::vector<saf_writer::Member> members;
  std::vector<std::u16string> paths;
  for (int i = 0; i < 10000; ++i) {
    std::string name = nested ? "dir" + std::to_string(i / 100) + "/member" + std::to_string(i % 100) + ".png"
                              : "member" + std::to_string(i) + ".png";
    paths.push_back(platform::Utf8ToUtf16(name));
    members.push_back({paths.back(), {}});
  }
  const TempArchive archive(nested ? "nested.saf" : "flat.saf", members, {});
  std::mt19937 random(1);
  std::shuffle(paths.begin(), paths.end(), random);
  size_t next = 0;
  for (auto _ : state) {
    if (!archive.get()->Exists(paths[next])) state.SkipWithError("a member is missing");
    next = (next + 1) % paths.size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FindMember)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
