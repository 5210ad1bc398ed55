/*
 * Ties the menu items to a scope, so an exception that leaves the wait disables them as well.
 */
#include "script/scr_gui/story/save_menu_items.h"

#include "main/menu_state.h"
#include "script/script_group.h"

SaveMenuItemsEnabled::SaveMenuItemsEnabled() {
  EnableMenuCommand(kCmdVariables, true);
  if (!TextScript::g_replayMode) EnableMenuCommand(kCmdSave, true);
}

SaveMenuItemsEnabled::~SaveMenuItemsEnabled() {
  EnableMenuCommand(kCmdVariables, false);
  EnableMenuCommand(kCmdSave, false);
}
