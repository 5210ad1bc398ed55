// The cost of sound: four looping Ogg Vorbis streams at 44100 Hz, fed by the sound thread's
// cycles and mixed by the output device, per second of sound.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "platform/file.h"
#include "sound/sound_device.h"
#include "sound/sound_thread.h"
#include "sound/stream_channel.h"
#include "sound/support/ogg_fixture.h"

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kCycleFrames = kRate / 100;  // the thread's 10 ms

void FourStreamsPerSecondOfSound(benchmark::State& state) {
  platform::ScopedPulledAudio pulled;
  SoundConfig config;
  if (InitSound(nullptr, &config) != 0 || !IsSoundEnabled()) {
    state.SkipWithError("no sound device");
    return;
  }
  // Tones of different lengths and pitches, so the four refills do not fall in the same cycle.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kovani-bench-sound";
  std::filesystem::create_directories(folder);
  for (int i = 0; i < kStreamChannelCount; ++i) {
    sound_test::Tone tone;
    tone.frames = kRate * (3 + i);
    tone.frequency = 220.0 * (i + 1);
    const auto ogg = sound_test::EncodeTone(tone);
    const std::u16string path = (folder / ("tone" + std::to_string(i) + ".ogg")).u16string();
    platform::WriteFileBytes(path, ogg.data(), ogg.size());
    if (PlayStream(nullptr, path, i, 1, 4096, -300 * i, 0) == kNoStream) state.SkipWithError("a stream did not start");
  }
  // The test drives the cycles itself; the sound thread waits for the lock meanwhile.
  LockSound();
  for (auto _ : state) {
    for (int cycle = 0; cycle < 100; ++cycle) {
      benchmark::DoNotOptimize(pulled.Pull(kCycleFrames));
      RunSoundCycle();
    }
  }
  UnlockSound();
  // Per iteration: one second of sound; as a share of one core in percent.
  state.counters["core_percent"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (int i = 0; i < kStreamChannelCount; ++i) StopStreamChannel(i);
  ShutdownSound();
  std::filesystem::remove_all(folder);
}
BENCHMARK(FourStreamsPerSecondOfSound)->Unit(benchmark::kMillisecond);

}  // namespace
