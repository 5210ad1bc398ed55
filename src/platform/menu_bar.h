#pragma once
// The frame window's menu bar and accelerator keys, built from tables. A chosen item or an
// accelerator becomes a WM_COMMAND record: the command in the low word, 0 (a menu item) or 1 (an
// accelerator) in the high word. Nothing here checks, greys or renames an item by itself: the
// engine keeps the items' state and tells the bar.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace platform {

struct MenuEntry {
  enum Kind : uint8_t {
    kItem,
    kRadioItem,  // the radio items of one popup form its radio group
    kSeparator,
    kPopup,  // the entries up to the matching kEndPopup belong to it
    kEndPopup,
  };
  Kind kind;
  uint32_t command;  // items only
  std::u16string_view text;  // items and popups, with the '&' of the mnemonic
};

// Replaces the window's menu bar by the entries' popups and items, all enabled and unchecked.
void SetWindowMenuEntries(WindowHandle window, std::span<const MenuEntry> entries);
// EnableMenuItem, CheckMenuItem, ModifyMenu by command; commands without an item are ignored.
void EnableWindowMenuItem(WindowHandle window, uint32_t command, bool enabled);
void CheckWindowMenuItem(WindowHandle window, uint32_t command, bool checked);
void SetWindowMenuItemText(WindowHandle window, uint32_t command, std::u16string_view text);

// An item as the bar shows it.
struct MenuItemState {
  bool exists = false;
  bool enabled = false;
  bool checked = false;
  bool radio = false;
  std::u16string text;
  std::u16string popup;  // the text of the popup that holds it
};
MenuItemState GetWindowMenuItem(WindowHandle window, uint32_t command);
// The texts of the bar's popups, in order.
std::vector<std::u16string> WindowMenuTitles(WindowHandle window);
// What a click on the item does. False when it is greyed or there is none.
bool ChooseWindowMenuItem(WindowHandle window, uint32_t command);

// The modifier flags of an accelerator, as in an accelerator table.
enum : uint8_t { kAccelShift = 0x04, kAccelControl = 0x08, kAccelAlt = 0x10 };
// Virtual-key codes: letters and digits are their upper-case ASCII codes.
enum : uint16_t { VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_F1 = 0x70, VK_F10 = 0x79 };

// A key with exactly these modifiers held sends the command. It is dropped (and the key eaten)
// while the menu bar is shown and has a greyed item of that command; a command with no item is
// never dropped.
struct Accelerator {
  uint8_t modifiers;
  uint16_t virtualKey;
  uint32_t command;
};
void SetWindowAccelerators(WindowHandle window, std::span<const Accelerator> table);

}  // namespace platform
