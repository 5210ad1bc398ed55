#include "platform/audio_thread.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void RaiseAudioThreadPriority(bool highest) {
  // On Linux a nice value belongs to a thread; lowering it needs CAP_SYS_NICE or RLIMIT_NICE.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), highest ? -20 : -5);
}

}  // namespace platform
