#pragma once
// The block handed down the view tree by Draw: the frame step fills the display and the window,
// the screen fills the target surface and the clip rectangle in a copy of its own.
#include "platform/rect.h"
#include "platform/window_handle.h"

class DxDisplay;
namespace DxDraw {
class DxSurface;
}

struct DrawContext {
  DxDisplay* display;
  DxDraw::DxSurface* target;   // the surface sprites draw into
  platform::WindowHandle hdc;  // the window the screen copies to
  RECT clip;                   // the area being redrawn
};
