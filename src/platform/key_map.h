#pragma once
// Which keyboard code a key event of the window system stands for (0: none of them).
#include <cstdint>

namespace platform {

// A Linux input-event key number (the X and Wayland key code less 8).
uint8_t KeyCodeFromEvdev(uint32_t evdevCode);

// The toolkit's key number, for platforms that give no scan code. keySym tells the left and right
// Shift and Ctrl apart where the platform gives one (X key symbols); 0 when it does not.
uint8_t KeyCodeFromToolkitKey(int toolkitKey, bool keypad, uint32_t keySym);

// The virtual-key code of a key (0 for none that accelerators use): from the toolkit's key, which
// follows the keyboard layout, else from the keyboard code.
uint16_t VirtualKeyOf(int toolkitKey, uint8_t code);

}  // namespace platform
