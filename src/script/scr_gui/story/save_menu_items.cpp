#include "script/scr_gui/story/save_menu_items.h"

#include "main/menu_state.h"
#include "script/script_group.h"

SaveMenuItemsEnabled::SaveMenuItemsEnabled() {
  EnableMenuCommand(kMenuShowVariables, true);
  if (!TextScript::g_replayMode) EnableMenuCommand(kMenuSave, true);
}

SaveMenuItemsEnabled::~SaveMenuItemsEnabled() {
  EnableMenuCommand(kMenuShowVariables, false);
  EnableMenuCommand(kMenuSave, false);
}
