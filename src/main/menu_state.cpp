/*
 * Keeps greying, check mark and replaced text per command number, apart from any window. The
 * setters store the new value first and then call the listener, which can read it back through the
 * query functions. A command without a record counts as enabled, unchecked and not renamed.
 */
#include "main/menu_state.h"

#include <map>

namespace {

struct ItemState {
  bool greyed = false;
  bool checked = false;
  bool renamed = false;
  std::u16string text;
};

std::map<uint32_t, ItemState>& Items() {
  static std::map<uint32_t, ItemState> items;
  return items;
}

void (*g_listener)(uint32_t) = nullptr;

void Changed(uint32_t command) {
  if (g_listener) g_listener(command);
}

}  // namespace

void EnableMenuCommand(uint32_t command, bool enabled) {
  Items()[command].greyed = !enabled;
  Changed(command);
}

bool IsMenuCommandEnabled(uint32_t command) {
  auto it = Items().find(command);
  return it == Items().end() || !it->second.greyed;
}

// Both ends are included, and the listener is called for each id, changed or not. A command
// outside the range leaves the whole group unchecked.
void CheckMenuRadioCommand(uint32_t first, uint32_t last, uint32_t command) {
  for (uint32_t id = first; id <= last; ++id) {
    Items()[id].checked = id == command;
    Changed(id);
  }
}

bool IsMenuCommandChecked(uint32_t command) {
  auto it = Items().find(command);
  return it != Items().end() && it->second.checked;
}

void SetMenuCommandText(uint32_t command, std::u16string_view text) {
  ItemState& item = Items()[command];
  item.renamed = true;
  item.text = text;
  Changed(command);
}

std::u16string MenuCommandText(uint32_t command) {
  auto it = Items().find(command);
  return it != Items().end() && it->second.renamed ? it->second.text : std::u16string();
}

void SetMenuChangeListener(void (*listener)(uint32_t command)) { g_listener = listener; }

// The listener stays registered but is not called here.
void ResetMenuState() { Items().clear(); }
