#pragma once
// The toolkit's application object: one for the whole process, made before the first window.

namespace platform {

// Makes the application object when there is none yet (the program, tools and tests call it).
void EnsureGuiApplication();

// Whether the toolkit has a window system to start on: a display, or a platform named. Without one
// making the application object would end the process.
bool HasWindowSystem();

// A person can see the windows: a display server, not the offscreen or minimal platform, and the
// caller is the application's GUI thread. Boxes and dialogs decide without a person otherwise.
bool HasInteractiveDisplay();

}  // namespace platform
