#pragma once
// Menu 110 and accelerators 128 of the main window: the commands, the menu bar's popups and items
// with their mnemonics and radio groups, and the keys. The bar follows the items' state of
// menu_state.h from the moment it is loaded.
#include <cstdint>
#include <string>

#include "platform/menu_bar.h"

enum MenuCommand : uint32_t {
  kCmdExit = 40000,
  kCmdFullScreen = 40001,  // Alt+Enter
  kCmdMenuKey = 40002,     // F10, which is thereby kept from opening the menu bar
  kCmdTitle = 40003,
  kCmdSkipFirst = 40004,  // 40004-40009: drawing speed x1, x2, x4, x8, x16, automatic
  kCmdSkipLast = 40009,
  kCmdSave = 40010,
  kCmdLoad = 40011,
  kCmdStepBack = 40012,  // Ctrl+Z; no menu item
  kCmdVariables = 40013,
  kCmdFlagNumber = 40014,  // nothing sends it
  kCmdTextSpeedFirst = 40017,  // 40017-40020: slow, normal, fast, fastest
  kCmdTextSpeedLast = 40020,
  kCmdAutoSpeedFirst = 40021,  // 40021 (no item), 40022-40025: slow, normal, fast, fastest
  kCmdAutoSpeedLast = 40025,
  kCmdSoundSettings = 40027,
  kCmdSystemSettings = 40028,
  kCmdHeroName = 40029,
  kCmdManual = 40030,
};

// The item's text as the menu shows it (GetMenuString): the text it was given last, else its own.
std::u16string MainMenuItemText(uint32_t command);

// Gives the window menu 110 (without the debug popup unless asked) and accelerators 128, shows the
// items' present state and makes the bar follow every later change.
void LoadMainMenu(platform::WindowHandle window, bool withDebugPopup);
