#pragma once

namespace platform {

// The owner of a box or dialog: the frame window's widget on the Qt side, or none.
using WindowHandle = void*;

}  // namespace platform
