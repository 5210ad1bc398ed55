#include "misc/timer.h"

#include "platform/clock.h"

void Timer::Start() { start = platform::TimeGetTime(); }

bool Timer::Elapsed(uint32_t ms) const { return platform::TimeGetTime() - start >= ms; }

void MoveRectTo(RECT* rect, int32_t x, int32_t y) {
  *rect = {x, y, x + (rect->right - rect->left), y + (rect->bottom - rect->top)};
}
