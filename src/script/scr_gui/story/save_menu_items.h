#pragma once
// The menu's save (40010) and show-variables (40013) items are enabled only while a page end, a
// choice menu or the turn screen waits (saving not during a scene replay); they grey again on
// every way out of the wait.
#include <cstdint>

constexpr uint32_t kMenuBackToTitle = 40003;
constexpr uint32_t kMenuSave = 40010;
constexpr uint32_t kMenuLoad = 40011;
constexpr uint32_t kMenuShowVariables = 40013;

class SaveMenuItemsEnabled {
 public:
  SaveMenuItemsEnabled();
  ~SaveMenuItemsEnabled();
  SaveMenuItemsEnabled(const SaveMenuItemsEnabled&) = delete;
  SaveMenuItemsEnabled& operator=(const SaveMenuItemsEnabled&) = delete;
};
