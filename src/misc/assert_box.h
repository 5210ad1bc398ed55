#pragma once
// The game's assertion box: Abort, Retry or Ignore.
#include <cstdint>

#include "lib/assertion.h"
#include "platform/window_handle.h"

// The window that owns the box; none until the main window exists.
void SetAssertBoxOwner(platform::WindowHandle owner);

// Shows "Assert(expr);\nFile file, line n." (and the message when there is one). Abort raises the
// error object, but only where that is safe: on the main thread, outside a destructor and while no
// other error is on its way; elsewhere the Abort is reported and the program goes on. Retry stops
// in an attached debugger; without one it goes on like Ignore.
void AssertBox(const char* expression, const char* file, int32_t line, const char* message = nullptr,
               AssertContext context = AssertContext::kMayThrow);

// Makes AssertBox the handler of every failed assertion of the engine.
void InstallAssertBox();
