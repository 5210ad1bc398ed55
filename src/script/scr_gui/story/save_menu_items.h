#pragma once
// The menu's save (40010) and show-variables (40013) items are enabled only while a page end, a
// choice menu or the turn screen waits (saving not during a scene replay); they grey again on
// every way out of the wait.
#include "main/main_menu.h"

class SaveMenuItemsEnabled {
 public:
  SaveMenuItemsEnabled();
  ~SaveMenuItemsEnabled();
  SaveMenuItemsEnabled(const SaveMenuItemsEnabled&) = delete;
  SaveMenuItemsEnabled& operator=(const SaveMenuItemsEnabled&) = delete;
};
