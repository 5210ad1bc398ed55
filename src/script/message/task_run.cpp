/*
 * Tests the state before stepping, so a task already finished costs no frame.
 */
#include "script/message/task_run.h"

#include "act/act.h"
#include "main/frame_step.h"

namespace TextScript {

void RunTaskToEnd(ACT* act) {
  while (act->state != kActStateFinished) {
    RunACT(act);
    WaitFrame();
  }
}

}  // namespace TextScript
