#include "sound/sound_thread.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/audio_thread.h"
#include "platform/clock.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "sound/wave_slot.h"

namespace {

constexpr uint32_t kCycleMilliseconds = 10;

struct SoundThreadControl {
  std::atomic<bool> stop{false};
  int32_t priority = kSoundThreadAboveNormal;
  std::thread thread;
};

SoundThreadControl g_soundThread;

void SoundThreadProc(SoundThreadControl* control) {
  platform::RaiseAudioThreadPriority(control->priority == kSoundThreadHighest);
  // Real time, whatever clock the rest of the program runs on: the cursors move in real time.
  platform::SystemClock clock;
  while (!control->stop.load()) {
    RunSoundCycle();
    clock.Sleep(kCycleMilliseconds);
  }
}

}  // namespace

void RunSoundCycle() {
  std::lock_guard lock(SoundLock());
  SweepSoundBuffers();
  UpdateStreams();
}

void StartSoundThread(int32_t priority) {
  // A process may end with sound still up (an error that reaches the entry point skips
  // ShutdownSound): the thread must end first, or its std::thread aborts the process when the
  // globals go, and the thread would go on using them. Registered after the sound lock exists,
  // so it runs while everything the thread touches is still alive.
  [[maybe_unused]] static const bool stopsAtExit = std::atexit(StopSoundThread) == 0;
  g_soundThread.stop = false;
  g_soundThread.priority = priority;
  g_soundThread.thread = std::thread(SoundThreadProc, &g_soundThread);
}

void StopSoundThread() {
  if (!g_soundThread.thread.joinable()) return;
  g_soundThread.stop = true;
  // Joining is the wait for the thread's end; it lasts at most one cycle.
  g_soundThread.thread.join();
}
