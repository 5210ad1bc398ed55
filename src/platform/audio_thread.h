#pragma once
// Scheduling of the thread that keeps the sound buffers fed.

namespace platform {

// Asks for a higher priority for the calling thread (the highest one when highest is set). Best
// effort: where the system does not allow it, the thread goes on at its priority.
void RaiseAudioThreadPriority(bool highest);

}  // namespace platform
