/*
 * Measures elapsed milliseconds by unsigned subtraction from the clock reading that Start stores.
 */
#include "misc/timer.h"

#include "platform/clock.h"

void Timer::Start() { start = platform::TimeGetTime(); }

bool Timer::Elapsed(uint32_t ms) const { return platform::TimeGetTime() - start >= ms; }
