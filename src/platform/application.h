#pragma once
// The toolkit's application object: one for the whole process, made before the first window.

namespace platform {

// Makes the application object when there is none yet (the program, tools and tests call it).
void EnsureGuiApplication();

}  // namespace platform
