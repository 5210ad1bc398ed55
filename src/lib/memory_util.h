#pragma once
#include <cstddef>

// Exchanges the bytes of two buffers of the same size that do not overlap.
void SwapMemory(void* a, void* b, size_t bytes);
