#pragma once
// What a run needs from the game while it drives a pending wait task between statements: one
// frame, and the input held in it. The game installs its own; until then a frame does nothing and
// no input is held.
#include <cstdint>

namespace TextScript {

struct FrameHooks {
  void (*waitFrame)() = nullptr;      // runs one frame; may throw
  uint32_t (*heldInput)() = nullptr;  // the held input bits of the current frame
};

void SetFrameHooks(const FrameHooks& hooks);

}  // namespace TextScript
