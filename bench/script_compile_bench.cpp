// Compile speed over generated 4 MB scripts: one with the mix of a scenario (narration and voiced
// lines between picture and music changes, now and then a flag, a choice and its label), and one
// of short command lines only, the slowest kind per byte.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/cp932.h"
#include "script/script_group.h"
#include "script/variables.h"

namespace {

constexpr size_t kScriptBytes = 4 << 20;

constexpr std::u16string_view kScenarioPages =
    u"// 第一章　朝\n.GRP BG012300\n.WAV BGM05\n"
    u"窓から差し込む光で目が覚めた。時計を見ると、まだ七時を少し過ぎたところだった。\n"
    u"@V10234\n「おはよう。今日はいい天気だね。せっかくだから、少し歩かない？」\n"
    u"彼女はそう言って、カーテンを大きく開けた。\n\n"
    u".CHR CH1000\n@V10235\n「……まだ眠いよ。もう五分だけ」\n"
    u"布団を頭までかぶる。けれど、もう起きなければならないことは分かっていた。\n"
    u"階下から、味噌汁の匂いがかすかに漂ってくる。\n\n"
    u".PST FLAG01 + 1\n.PJP FLAG01 > 3 ROUTE_A\n.SEL 1 一緒に出かける\n.SEL 2 家に残る\n.SSL 0\n\n"
    u".LAB ROUTE_A\n.S1A SE003\n＃場面転換\n@V10236\n「じゃあ、行こうか」\n"
    u"二人で玄関を出ると、冷たい風が頬をなでた。\n\n";

constexpr std::u16string_view kCommandPages =
    u".GRP BG012300\n.WAV BGM05\n@V10234\n.CHR CH1000\n.PST FLAG01 + 1\n.PJP FLAG01 > 3 ROUTE_A\n"
    u".SEL 1 はい\n.SEL 2 いいえ\n.SSL 0\n\n.LAB ROUTE_A\n.S1A SE003\n.S2M\n.DOF\n「うん」\n\n";

std::string Repeat(std::u16string_view pages) {
  const std::string bytes = platform::Utf16ToCp932(pages);
  std::string script;
  script.reserve(kScriptBytes + bytes.size());
  while (script.size() < kScriptBytes) script += bytes;
  return script;
}

void CompileScript(benchmark::State& state, std::u16string_view pages) {
  const std::string script = Repeat(pages);
  for (auto _ : state) {
    auto group = std::make_unique<TextScript::ScriptStateGroup>();
    group->Compile(script, "_start.txt");
    benchmark::DoNotOptimize(group->count);
    state.PauseTiming();
    group.reset();
    TextScript::ClearVariableMap(TextScript::g_variableTable);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

BENCHMARK_CAPTURE(CompileScript, Scenario, kScenarioPages)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileScript, CommandsOnly, kCommandPages)->Unit(benchmark::kMillisecond);

}  // namespace
