#pragma once
#include <cstdint>

// A rectangle as the window system has it: right and bottom lie just outside.
struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct POINT {
  int32_t x;
  int32_t y;
};

struct SIZE {
  int32_t cx;
  int32_t cy;
};

// The index of the first rectangle that holds (x, y); -1 when none does or count < 1.
int32_t FindRectAt(const RECT* rects, int32_t count, int32_t x, int32_t y);
