/*
 * Describes the menu bar and its shortcut keys as constant tables and keeps the bar in step with
 * the item states of menu_state. LoadMainMenu hands the tables to the window, shows each item's
 * stored state once and then registers ShowItemState as the change listener. From then on a change
 * announced by menu_state reaches the bar through that function, which uses the window kept in
 * g_menuWindow.
 */
#include "main/main_menu.h"

#include <iterator>
#include <span>

#include "main/menu_state.h"

namespace {

using platform::MenuEntry;

constexpr MenuEntry Popup(std::u16string_view text) { return {MenuEntry::kPopup, 0, text}; }
constexpr MenuEntry End() { return {MenuEntry::kEndPopup, 0, {}}; }
constexpr MenuEntry Item(uint32_t command, std::u16string_view text) { return {MenuEntry::kItem, command, text}; }
constexpr MenuEntry Radio(uint32_t command, std::u16string_view text) { return {MenuEntry::kRadioItem, command, text}; }
constexpr MenuEntry Separator() { return {MenuEntry::kSeparator, 0, {}}; }

// The tree is stored flat: a Popup opens a level and its matching End closes it, so the two must
// stay balanced.
constexpr MenuEntry kMainMenu[] = {
    Popup(u"システム"),
        Popup(u"描画速度"),
            Radio(40004, u"通常"), Radio(40005, u"２倍速"), Radio(40006, u"４倍速"),
            Radio(40007, u"８倍速"), Radio(40008, u"１６倍速"), Radio(40009, u"自動"),
        End(),
        Popup(u"メッセージ"),
            Popup(u"表示"),
                Radio(40017, u"遅い"), Radio(40018, u"普通"), Radio(40019, u"速い"), Radio(40020, u"最速"),
            End(),
            Popup(u"オート速度"),
                Radio(40022, u"遅い"), Radio(40023, u"普通"), Radio(40024, u"速い"), Radio(40025, u"最速"),
            End(),
        End(),
        Item(kCmdSoundSettings, u"サウンド設定"),
        Item(kCmdSystemSettings, u"システム設定"),
        Item(kCmdHeroName, u"名前変更"),
        Item(kCmdManual, u"マニュアル"),
        Separator(),
        Item(kCmdExit, u"終了(&X)"),
    End(),
    Popup(u"シナリオ"),
        Item(kCmdTitle, u"タイトルに戻る(&X)"),
        Separator(),
        Item(kCmdSave, u"セーブする(&S)"),
        Item(kCmdLoad, u"ロードする(&L)"),
    End(),
    Popup(u"デバッグ"),
        Item(kCmdVariables, u"変数表示"),
    End(),
};
// The debug popup's three entries close the table.
constexpr size_t kDebugPopupEntries = 3;

constexpr platform::Accelerator kAccelerators[] = {
    {0, platform::VK_F10, kCmdMenuKey},
    {platform::kAccelAlt, platform::VK_RETURN, kCmdFullScreen},
    {platform::kAccelControl, 'Z', kCmdStepBack},
};

platform::WindowHandle g_menuWindow = nullptr;

// An empty text means there is no replacement, so the item's text from the table stays. This is
// also called for commands that have no entry, such as 40021 when the auto-speed group is checked.
void ShowItemState(uint32_t command) {
  platform::EnableWindowMenuItem(g_menuWindow, command, IsMenuCommandEnabled(command));
  platform::CheckWindowMenuItem(g_menuWindow, command, IsMenuCommandChecked(command));
  const std::u16string text = MenuCommandText(command);
  if (!text.empty()) platform::SetWindowMenuItemText(g_menuWindow, command, text);
}

bool IsItem(const MenuEntry& entry) { return entry.kind == MenuEntry::kItem || entry.kind == MenuEntry::kRadioItem; }

// The popups and items of menu 110; the debug popup comes last.
std::span<const MenuEntry> MainMenuEntries(bool withDebugPopup) {
  return std::span(kMainMenu, std::size(kMainMenu) - (withDebugPopup ? 0 : kDebugPopupEntries));
}

}  // namespace

// Searches the whole table, debug popup included, even when the bar was loaded without it. A
// command without an entry gives an empty string.
std::u16string MainMenuItemText(uint32_t command) {
  std::u16string text = MenuCommandText(command);
  if (!text.empty()) return text;
  for (const MenuEntry& entry : kMainMenu)
    if (IsItem(entry) && entry.command == command)
      return std::u16string(entry.text);
  return text;
}

void LoadMainMenu(platform::WindowHandle window, bool withDebugPopup) {
  const std::span<const MenuEntry> entries = MainMenuEntries(withDebugPopup);
  platform::SetWindowMenuEntries(window, entries);
  platform::SetWindowAccelerators(window, kAccelerators);
  // ShowItemState works on g_menuWindow, so it is set before the loop; the loop catches up on
  // changes made before the listener was registered.
  g_menuWindow = window;
  for (const MenuEntry& entry : entries)
    if (IsItem(entry)) ShowItemState(entry.command);
  SetMenuChangeListener(&ShowItemState);
}
