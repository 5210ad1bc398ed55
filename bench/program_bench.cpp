// The whole program on the benchmark data set, offscreen with dummy audio and the real clock. Each
// measure is a process of its own, this program started again with "--child": the time from its
// start to the first frame on screen (with the marks between), the processor time it uses per
// second while the first page waits for a click or while two 800 x 600 JPEG pictures cross-fade in
// turn under auto mode, and its peak resident memory beside that of a bare toolkit window.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "act/act.h"
#include "main/shell_hooks.h"
#include "main/startup.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/window_message.h"
#include "program/game_hooks.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/story/story_calls.h"
#include "script/script_group.h"

extern char** environ;

namespace {

// What a child reports, in this order, one number a line: nanoseconds since its process started
// for each mark, its peak resident memory in KiB at each mark, then its processor seconds per
// second and its peak resident memory in KiB at the end.
enum Mark { kWindowReady, kArchivesOpen, kSystemLoaded, kLogoShown, kFirstFrame, kMarkCount };
constexpr const char* kMarkNames[kMarkCount] = {"qt_window", "archives", "system", "logo", "first_frame"};

// The first picture fades in from black in 128 steps, over two seconds: the measures start after it,
// counted from the story's first frame.
constexpr uint32_t kWarmUpMs = 3000;
constexpr uint32_t kMeasureMs = 4000;

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// ---- the child ----

struct Child {
  std::string mode;  // "start", "idle", "fades" or "bare"
  int64_t startNs = 0;
  int64_t marks[kMarkCount] = {};
  long marksKiB[kMarkCount] = {};
  int64_t storyStartNs = 0;  // the first frame with the game screen
  int64_t measureStartNs = 0;
  double measureStartCpu = 0;
  double cpuPerSecond = 0;
  ShellHooks game;  // the game's own hooks, which the marks wrap
  int32_t frames = 0;
  int32_t pageChanges = 0;
  int32_t lastPage = -1;
};
Child g_child;

[[noreturn]] void Report() {
  if (std::getenv("KOVANI_BENCH_VERBOSE"))
    std::fprintf(stderr, "%d frames, %d page changes\n", g_child.frames, g_child.pageChanges);
  std::string text;
  for (int64_t mark : g_child.marks) text += std::to_string(mark ? mark - g_child.startNs : -1) + "\n";
  for (long kib : g_child.marksKiB) text += std::to_string(kib) + "\n";
  text += std::to_string(g_child.cpuPerSecond) + "\n" + std::to_string(PeakKiB()) + "\n";
  const ssize_t written = ::write(3, text.data(), text.size());
  (void)written;
  // The measure is over; the shutdown is not part of it.
  std::_Exit(0);
}

void SetMark(Mark mark) {
  if (g_child.marks[mark]) return;
  g_child.marks[mark] = NowNs();
  g_child.marksKiB[mark] = PeakKiB();
}

// Runs at the end of every frame step.
int32_t FrameEnd(ACT*, int32_t message, intptr_t, intptr_t) {
  if (message != kActRun) return 0;
  ++g_child.frames;
  if (TextScript::g_currentPage != g_child.lastPage) {
    g_child.lastPage = TextScript::g_currentPage;
    ++g_child.pageChanges;
  }
  if (!g_child.marks[kFirstFrame]) {
    SetMark(kFirstFrame);
    if (g_child.mode == "start") Report();
  }
  const int64_t now = NowNs();
  if (!g_child.storyStartNs) {
    if (!g_gameRoot) return 0;
    // The story has begun (its run starts with auto mode off): auto mode, as if its button had been
    // pressed, before the first page ends.
    g_child.storyStartNs = now;
    if (g_child.mode == "fades") g_autoMode = 1;
  }
  if (!g_child.measureStartNs && (now - g_child.storyStartNs) / 1000000 >= kWarmUpMs) {
    g_child.measureStartNs = now;
    g_child.measureStartCpu = CpuSeconds();
  } else if (g_child.measureStartNs && (now - g_child.measureStartNs) / 1000000 >= kMeasureMs) {
    g_child.cpuPerSecond = (CpuSeconds() - g_child.measureStartCpu) / ((now - g_child.measureStartNs) / 1e9);
    Report();
  }
  return 0;
}

void InstallMarks() {
  InstallGameHooks();
  g_child.game = GetShellHooks();
  ShellHooks hooks = g_child.game;
  // Called once the window, the display, sound and input stand, before the screen is made.
  hooks.applyVolumes = [] {
    SetMark(kWindowReady);
    AttachACT(15, MakeACT(&FrameEnd, 0));
    CallShellHook(g_child.game.applyVolumes);
  };
  hooks.loadScriptImage = [](IArchive* archive, std::u16string_view name, bool optional) {
    SetMark(kArchivesOpen);
    DxDraw::DxSurface32* picture = g_child.game.loadScriptImage(archive, name, optional);
    SetMark(kSystemLoaded);
    return picture;
  };
  hooks.showBrandLogo = [] {
    SetMark(kLogoShown);
    if (g_child.mode == "start") CallShellHook(g_child.game.showBrandLogo);
  };
  SetShellHooks(hooks);
  // Play goes straight from the start into a new game: no logo and no title to wait through.
  if (g_child.mode != "start") g_storyCalls.titleScreen = [] { return 1; };
}

// A bare window of the toolkit, shown for as long as the program takes to its first frame and more.
int RunBareWindow() {
  platform::EnsureGuiApplication();
  const platform::WindowHandle window = platform::CreateFrameWindow(u"bare", {0, 0, 800, 600});
  platform::ShowFrameWindow(window);
  const int64_t end = NowNs() + int64_t{kWarmUpMs} * 1000000;
  platform::WindowMessage message;
  while (NowNs() < end) {
    while (platform::PeekWindowMessage(&message)) {
    }
    platform::WaitWindowEvents(10);
  }
  Report();
}

int RunChild(char** argv) {
  g_child.mode = argv[2];
  g_child.startNs = std::strtoll(argv[3], nullptr, 10);
  if (g_child.mode == "bare") return RunBareWindow();
  InstallMarks();
  // The program's own arguments: its name, then the folder of the data set.
  char* programArgv[] = {argv[0], const_cast<char*>("-w"), argv[4], nullptr};
  return WinMain(3, programArgv);
}

// ---- the parent ----

// The demo's benchmark data set: the first page waits for a click; under auto mode two 800 x 600
// JPEG pictures follow each other by GRP, each cross-fading in and then held as auto mode holds a
// page. Each child gets a data folder of its own under a temporary folder.
class DataSet {
 public:
  DataSet() : folder_(std::filesystem::temp_directory_path() / ("kovani-program-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~DataSet() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Game() const { return KOVANI_BENCH_DATA_DIR; }
  std::string Folder() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

struct ChildResult {
  bool ok = false;
  double marksMs[kMarkCount] = {};
  double marksMiB[kMarkCount] = {};
  double cpuPerSecond = 0;
  double peakMiB = 0;
};

// Starts this program again as a child of the mode on a fresh data folder and reads its report.
ChildResult RunChildProcess(const DataSet& data, const std::string& mode) {
  ChildResult result;
  const std::string dataHome = data.Folder() + "/home-" + mode;
  std::filesystem::remove_all(dataHome);
  std::filesystem::create_directories(dataHome + "/tovarin/kovani_trial");
  // Auto mode holds a page for twice the "速い" wait, about 200 ms.
  std::FILE* ini = std::fopen((dataHome + "/tovarin/kovani_trial/kovani.ini").c_str(), "wb");
  if (!ini) return result;
  std::fputs("[kovani]\r\nMessageSkip=2\r\nSkipFrame=1\r\n", ini);
  std::fclose(ini);

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The reading end first: it may be the very number the report goes to.
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
  // KOVANI_BENCH_VERBOSE=1 shows what the children write to stderr.
  if (!std::getenv("KOVANI_BENCH_VERBOSE")) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + dataHome};
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const bool replaced = std::any_of(env.begin(), env.begin() + 3, [&](const std::string& mine) {
      return entry.substr(0, entry.find('=') + 1) == std::string_view(mine).substr(0, mine.find('=') + 1);
    });
    if (!replaced) env.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const int64_t start = NowNs();
  std::string startText = std::to_string(start);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string game = data.Game();
  char childFlag[] = "--child";
  std::vector<char*> argv = {self.data(), childFlag, const_cast<char*>(mode.c_str()), startText.data(), game.data(),
                             nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  ::close(pipeFds[0]);
  if (spawned != 0) return result;
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::vector<double> numbers;
  for (size_t at = 0; at < report.size();) {
    const size_t end = report.find('\n', at);
    numbers.push_back(std::strtod(report.substr(at, end - at).c_str(), nullptr));
    at = end == std::string::npos ? report.size() : end + 1;
  }
  if (std::getenv("KOVANI_BENCH_VERBOSE")) std::fprintf(stderr, "child %s: status %d, report:\n%s", mode.c_str(), status, report.c_str());
  if (numbers.size() != 2 * kMarkCount + 2) return result;
  for (int i = 0; i < kMarkCount; ++i) {
    result.marksMs[i] = numbers[i] < 0 ? -1 : numbers[i] / 1e6;
    result.marksMiB[i] = numbers[kMarkCount + i] / 1024.0;
  }
  result.cpuPerSecond = numbers[2 * kMarkCount];
  result.peakMiB = numbers[2 * kMarkCount + 1] / 1024.0;
  result.ok = true;
  return result;
}

const DataSet& Data() {
  static const DataSet data;
  return data;
}

// One repetition is one warm start; the report's median is over the repetitions.
void BM_StartToFirstFrame(benchmark::State& state) {
  RunChildProcess(Data(), "start");  // the first start warms the system's caches
  for (auto _ : state) {
    const ChildResult r = RunChildProcess(Data(), "start");
    if (!r.ok) {
      state.SkipWithError("the program reported nothing");
      return;
    }
    state.SetIterationTime(r.marksMs[kFirstFrame] / 1000.0);
    for (int i = 0; i < kMarkCount; ++i) {
      state.counters[std::string(kMarkNames[i]) + "_ms"] = r.marksMs[i];
      state.counters[std::string(kMarkNames[i]) + "_MiB"] = r.marksMiB[i];
    }
  }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)
    ->ReportAggregatesOnly(true);

void RunPlay(benchmark::State& state, const std::string& mode) {
  for (auto _ : state) {
    const ChildResult r = RunChildProcess(Data(), mode);
    if (!r.ok) {
      state.SkipWithError("the program reported nothing");
      return;
    }
    state.SetIterationTime(kMeasureMs / 1000.0);
    state.counters["cpu_s_per_s"] = r.cpuPerSecond;
    state.counters["peak_MiB"] = r.peakMiB;
  }
}

void BM_CpuWhileCrossFading(benchmark::State& state) { RunPlay(state, "fades"); }
void BM_CpuWhileWaitingForAClick(benchmark::State& state) { RunPlay(state, "idle"); }
BENCHMARK(BM_CpuWhileCrossFading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CpuWhileWaitingForAClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareToolkitWindowMemory(benchmark::State& state) {
  for (auto _ : state) {
    const ChildResult r = RunChildProcess(Data(), "bare");
    if (!r.ok) {
      state.SkipWithError("the window reported nothing");
      return;
    }
    state.SetIterationTime(kWarmUpMs / 1000.0);
    state.counters["peak_MiB"] = r.peakMiB;
  }
}
BENCHMARK(BM_BareToolkitWindowMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
