#include "sound/sound_thread.h"

#include <atomic>
#include <condition_variable>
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
  std::mutex wakeMutex;
  std::condition_variable wake;
  bool streamStarted = false;  // since the thread last went idle
};

SoundThreadControl g_soundThread;

bool AnyStreamChannelBusy() {
  std::lock_guard lock(SoundLock());
  for (int32_t i = 0; i < kStreamChannelCount; ++i)
    if (GetStreamChannel(i)->buffer) return true;
  return false;
}

// With every channel free a cycle has nothing to feed, and the mixer never loses a wave buffer,
// so the thread waits for the next stream instead of waking every 10 ms for nothing.
void WaitForAStream(SoundThreadControl* control) {
  std::unique_lock lock(control->wakeMutex);
  control->wake.wait(lock, [control] { return control->stop.load() || control->streamStarted; });
  control->streamStarted = false;
}

void SoundThreadProc(SoundThreadControl* control) {
  platform::RaiseAudioThreadPriority(control->priority == kSoundThreadHighest);
  // Real time, whatever clock the rest of the program runs on: the cursors move in real time.
  platform::SystemClock clock;
  while (!control->stop.load()) {
    RunSoundCycle();
    if (AnyStreamChannelBusy())
      clock.Sleep(kCycleMilliseconds);
    else
      WaitForAStream(control);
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
  g_soundThread.streamStarted = false;
  g_soundThread.priority = priority;
  g_soundThread.thread = std::thread(SoundThreadProc, &g_soundThread);
}

void WakeSoundThread() {
  {
    std::lock_guard lock(g_soundThread.wakeMutex);
    g_soundThread.streamStarted = true;
  }
  g_soundThread.wake.notify_one();
}

void StopSoundThread() {
  if (!g_soundThread.thread.joinable()) return;
  {
    std::lock_guard lock(g_soundThread.wakeMutex);
    g_soundThread.stop = true;
  }
  g_soundThread.wake.notify_one();
  // Joining is the wait for the thread's end; it lasts at most one cycle.
  g_soundThread.thread.join();
}
