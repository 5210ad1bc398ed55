#pragma once
// Drives a frame window the way a person would, with synthesised toolkit events, so tests of the
// engine never include a toolkit header. Positions are pixels of the window's client view.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_handle.h"

namespace testing_support {

// Makes the toolkit application and shows the window as the active one.
void ShowActive(platform::WindowHandle window);
// Another window of the test becomes the active one (or the window again).
void Deactivate(platform::WindowHandle window);
void Activate(platform::WindowHandle window);
// The whole application loses or regains the focus.
void SetApplicationActive(bool active);
// The application regains the focus after ms of real time, from the toolkit's event loop.
void ActivateApplicationLater(int32_t ms);

// A key by its input-event number (the X key code less 8), with the character it types.
void PressKey(platform::WindowHandle window, uint32_t evdevCode, char16_t text = 0);
void ReleaseKey(platform::WindowHandle window, uint32_t evdevCode);

enum class Button { kLeft, kRight, kMiddle };
void PressButton(platform::WindowHandle window, Button button, int32_t x, int32_t y);
void ReleaseButton(platform::WindowHandle window, Button button, int32_t x, int32_t y);
void MovePointer(platform::WindowHandle window, int32_t x, int32_t y);
void TurnWheel(platform::WindowHandle window, int32_t delta);
void LeaveWindow(platform::WindowHandle window);

// From the toolkit's event loop: the texts of the buttons of the next modal box or dialog go to
// *texts, and the button whose text is press is clicked; a box with no such button is closed after ms.
void PressModalButtonLater(std::u16string press, std::vector<std::u16string>* texts, int32_t ms = 3000);

// The window system asks for the whole client area to be painted again (as after uncovering it).
void Expose(platform::WindowHandle window);
// What the window manager's close button does.
void RequestClose(platform::WindowHandle window);
// The toolkit delivers what is waiting.
void ProcessEvents();
// Delivers what comes for at most ms milliseconds of real time, until done() holds; whether it did.
bool WaitForWindowSystem(const std::function<bool()>& done, int32_t ms);
// The program runs on a real X server (where a window manager may place windows).
bool OnXServer();

// What the screen shows (a real display server's screen), written as a PNG file.
bool SaveScreenshot(const char* path);

// The size of the window's client view (full screen: the screen).
int32_t ViewWidth(platform::WindowHandle window);
int32_t ViewHeight(platform::WindowHandle window);

}  // namespace testing_support
