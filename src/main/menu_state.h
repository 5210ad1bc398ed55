#pragma once
// The state of menu 110's items as the game sets it: greyed or enabled, the checked item of a
// radio group, an item's text. The window's menu bar shows this state; tests read it here.
#include <cstdint>
#include <string>
#include <string_view>

// EnableMenuItem: a greyed item cannot be chosen (nor its accelerator used).
void EnableMenuCommand(uint32_t command, bool enabled);
bool IsMenuCommandEnabled(uint32_t command);
// CheckMenuRadioItem: checks command, unchecks the others of first..last.
void CheckMenuRadioCommand(uint32_t first, uint32_t last, uint32_t command);
bool IsMenuCommandChecked(uint32_t command);
// ModifyMenu: the item's new text, with its '&' mnemonic.
void SetMenuCommandText(uint32_t command, std::u16string_view text);
std::u16string MenuCommandText(uint32_t command);

// Called after every change, so that the menu bar follows; none until the window has its menu.
void SetMenuChangeListener(void (*listener)(uint32_t command));
// Forgets every change (the menu as loaded).
void ResetMenuState();
