#pragma once
// The click-wait icon's task: an animated sprite at the text view's bottom-right corner that ends
// on a click, decide or cancel, after a hold of the skip keys, or when the watched voice stops.
#include <cstdint>

struct ACT;

namespace TextScript {

constexpr int32_t kClickIconCellCount = 4;
constexpr uint32_t kClickIconFrameMs = 100;
// The message that copies the task's result (the input bits that ended it) to *b when a is 0.
constexpr int32_t kClickIconGetResult = 7;

int32_t ClickIconProc(ACT* act, int32_t message, intptr_t a, intptr_t b);

}  // namespace TextScript
