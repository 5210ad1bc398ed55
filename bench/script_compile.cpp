// Compile speed over a generated 4 MB script of the usual mix: message text, picture, music and
// voice commands, variables, choices, labels and page breaks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/cp932.h"
#include "script/script_group.h"
#include "script/variables.h"

namespace {

constexpr size_t kScriptBytes = 4 << 20;

std::string GenerateScript() {
  std::u16string page;
  page += u"// 第一章\n.GRP BG012300\n.WAV BGM05\n@V10234\n";
  page += u"「おはよう。今日はいい天気だね」\n彼女はそう言って窓の外を見た。\n";
  page += u".CHR CH1000\n.PST FLAG01 + 1\nまだ少し眠い。けれど、もう起きなければならない。\n\n";
  page += u".PJP FLAG01 > 3 ROUTE_A\n.SEL 1 学校へ行く\n.SEL 2 家に残る\n.SSL 0\n";
  page += u"\n.LAB ROUTE_A\n.S1A SE003\n＃場面転換\n「行こう」\n\n";
  const std::string bytes = platform::Utf16ToCp932(page);
  std::string script;
  // The loop adds whole pages, so the script passes kScriptBytes by less than one page. The extra
  // page reserved here keeps the string from being reallocated.
  script.reserve(kScriptBytes + bytes.size());
  while (script.size() < kScriptBytes) script += bytes;
  return script;
}

void CompileScript(benchmark::State& state) {
  const std::string script = GenerateScript();
  for (auto _ : state) {
    // A new group for each iteration, so its construction is timed along with the compile.
    auto group = std::make_unique<TextScript::ScriptStateGroup>();
    group->Compile(script, "_start.txt");
    benchmark::DoNotOptimize(group->count);
    // Destroying the group is left out of the timing. The variable table is global and outlives
    // the group, so it is emptied here too, and no iteration starts with entries left by the one
    // before.
    state.PauseTiming();
    group.reset();
    TextScript::ClearVariableMap(TextScript::g_variableTable);
    state.ResumeTiming();
  }
  // Counts the script's real size, not the slightly smaller kScriptBytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

BENCHMARK(CompileScript)->Unit(benchmark::kMillisecond);

}  // namespace
