#pragma once
#include <cstdint>

// The program's one random generator: never seeded, locked, 0 to 32767.
int32_t Random();
