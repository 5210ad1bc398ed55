#pragma once
// Runs a task that belongs to no level (a window's open or close, the click-wait icon) one frame
// step at a time until it has finished.
struct ACT;

namespace TextScript {

// RunACT and WaitFrame while the task's state is not -1; the caller still owns the task.
void RunTaskToEnd(ACT* act);

}  // namespace TextScript
