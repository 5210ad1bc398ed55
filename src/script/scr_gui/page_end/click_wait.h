#pragma once
// The click wait at a page end: the blinking icon in the window, the five window buttons (backlog,
// skip, auto, quick save, quick load) under the pointer, the right button hiding the window until
// the next click, a held Shift key skipping on. The voice stops when the wait ends, on every way
// out; a request from the menu waits until the icon is gone.
#include <cstdint>

// nextPage: the page that begins after this page end, whose read bit decides the skip button.
void ClickWait(int32_t nextPage);
