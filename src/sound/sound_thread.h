#pragma once
// The sound thread: every 10 ms, under the sound lock, it restores lost wave buffers and keeps
// the stream channels fed; while every channel is free it waits for the next stream.
#include <cstdint>

constexpr int32_t kSoundThreadAboveNormal = 1;
constexpr int32_t kSoundThreadHighest = 2;

void StartSoundThread(int32_t priority);
// Sets the stop flag and waits until the thread has finished its last cycle.
void StopSoundThread();
// A stream has started on a channel: an idle thread takes up its cycles again at once.
void WakeSoundThread();

// One cycle of the thread's work, under the sound lock.
void RunSoundCycle();
