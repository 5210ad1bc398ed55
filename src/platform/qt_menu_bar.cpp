/*
 * Builds a frame window's menu bar from a flat list of entries and turns clicks and shortcut keys
 * into WM_COMMAND records. SetWindowMenuEntries fills the window's map from command number to
 * QAction, and the functions that enable, check, rename, query or choose an item find it through
 * that map. A click and ChooseWindowMenuItem share one path, the triggered signal, while
 * TranslateAccelerator posts its command directly. Commands are only queued here; the engine's
 * message pump runs them later.
 */
#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <vector>

#include "platform/key_codes.h"
#include "platform/key_map.h"
#include "platform/menu_bar.h"
#include "platform/qt_frame_window.h"
#include "platform/qt_text.h"
#include "platform/window_message.h"

namespace platform {
namespace {

// The check the engine gave an item. Qt checks a checkable item on a click by itself; Windows
// does not, so a click puts the engine's checks back before its command is posted.
constexpr const char* kCheckedProperty = "kovaniChecked";

// Bit 16 makes the high word of wParam 1, as Windows does for accelerators: command 40 arrives as
// 0x10028, but as plain 40 from a menu click.
constexpr uintptr_t kFromAccelerator = uintptr_t{1} << 16;

// Null for a window or command that is not known, so callers can treat both alike. Popups and
// separators are not in the map and cannot be found here.
QAction* ActionOf(WindowHandle window, uint32_t command) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  if (!frame) return nullptr;
  const auto it = frame->MenuActions().find(command);
  return it == frame->MenuActions().end() ? nullptr : it->second;
}

// The property and the visible check must change together, because RestoreChecks takes the
// property as the truth and overwrites the visible state with it.
void ApplyCheck(QAction* action, bool checked) {
  action->setProperty(kCheckedProperty, checked);
  action->setChecked(checked);
}

// If the engine checked A and the person clicks B, Qt shows B checked. The first pass clears B and
// the second checks A again, so the mark moves only when the engine asks for it through
// CheckWindowMenuItem.
void RestoreChecks(QAction* chosen) {
  const QList<QAction*> group = chosen->actionGroup() ? chosen->actionGroup()->actions() : QList<QAction*>{chosen};
  // Unchecked first: checking one of an exclusive group unchecks the others.
  for (QAction* action : group)
    if (!action->property(kCheckedProperty).toBool()) action->setChecked(false);
  for (QAction* action : group)
    if (action->property(kCheckedProperty).toBool()) action->setChecked(true);
}

// A modifier counts as held when either the event or the captured key bytes say so. Left and right
// keys give the same bit.
uint8_t HeldModifiers(QtFrameWindow* frame, const QKeyEvent* event) {
  const uint8_t* keys = frame->Input().keys;
  const Qt::KeyboardModifiers mods = event->modifiers();
  uint8_t held = 0;
  if ((mods & Qt::ShiftModifier) || keys[DIK_LSHIFT] || keys[DIK_RSHIFT]) held |= kAccelShift;
  if ((mods & Qt::ControlModifier) || keys[DIK_LCONTROL] || keys[DIK_RCONTROL]) held |= kAccelControl;
  if ((mods & Qt::AltModifier) || keys[DIK_LMENU] || keys[DIK_RMENU]) held |= kAccelAlt;
  return held;
}

}  // namespace

// Replaces the whole menu. The entries are a flattened tree: kPopup opens a level, kEndPopup
// closes it, and what lies between belongs to that popup.
void SetWindowMenuEntries(WindowHandle window, std::span<const MenuEntry> entries) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  if (!frame) return;
  QMenuBar* bar = frame->MenuBar();
  bar->clear();
  // Clearing the bar removes its actions but not the popup menus it owns, so those are deleted
  // here; nested menus go with their parents.
  qDeleteAll(bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
  // The map holds plain pointers to actions of the old menu, so it must be emptied before new ones
  // are entered.
  frame->MenuActions().clear();
  struct Open {
    QMenu* menu;
    QActionGroup* radioGroup;
  };
  // The popups still open, innermost last. When it is empty, new entries go on the bar itself.
  std::vector<Open> open;
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::kPopup: {
        const QString title = ToQString(entry.text);
        // The radio group starts null, so each popup gets its own group, made at its first radio
        // item.
        open.push_back({open.empty() ? bar->addMenu(title) : open.back().menu->addMenu(title), nullptr});
        break;
      }
      case MenuEntry::kEndPopup:
        if (!open.empty()) open.pop_back();
        break;
      case MenuEntry::kSeparator:
        if (!open.empty()) open.back().menu->addSeparator();
        break;
      case MenuEntry::kItem:
      case MenuEntry::kRadioItem: {
        const QString text = ToQString(entry.text);
        QAction* action = open.empty() ? bar->addAction(text) : open.back().menu->addAction(text);
        // All radio items of one popup share a group, even across separators. One placed directly
        // on the bar stays a plain action.
        if (entry.kind == MenuEntry::kRadioItem && !open.empty()) {
          Open& popup = open.back();
          if (!popup.radioGroup) {
            popup.radioGroup = new QActionGroup(popup.menu);
            // This policy lets the group stand with nothing checked, which is how every new item
            // starts.
            popup.radioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
          }
          action->setCheckable(true);
          action->setActionGroup(popup.radioGroup);
        }
        ApplyCheck(action, false);
        // Copied because the handler runs long after the caller's entries may be gone.
        const uint32_t command = entry.command;
        QObject::connect(action, &QAction::triggered, frame, [frame, action, command] {
          RestoreChecks(action);
          PostWindowMessage({frame->Handle(), WM_COMMAND, command, 0});
        });
        // If a command appears twice, the later item is the one found by number, though a click on
        // either posts the command.
        frame->MenuActions()[command] = action;
        break;
      }
    }
  }
  frame->MenuContentsChanged();
}

void EnableWindowMenuItem(WindowHandle window, uint32_t command, bool enabled) {
  if (QAction* action = ActionOf(window, command)) action->setEnabled(enabled);
}

void CheckWindowMenuItem(WindowHandle window, uint32_t command, bool checked) {
  if (QAction* action = ActionOf(window, command)) ApplyCheck(action, checked);
}

void SetWindowMenuItemText(WindowHandle window, uint32_t command, std::u16string_view text) {
  if (QAction* action = ActionOf(window, command)) action->setText(ToQString(text));
  if (QtFrameWindow* frame = QtFrameWindow::FromHandle(window)) frame->MenuContentsChanged();
}

// An unknown command gives a default state. The popup title comes from the action's parent menu,
// so an item directly on the bar leaves it unset.
MenuItemState GetWindowMenuItem(WindowHandle window, uint32_t command) {
  QAction* action = ActionOf(window, command);
  if (!action) return {};
  MenuItemState state;
  state.exists = true;
  state.enabled = action->isEnabled();
  state.checked = action->isChecked();
  state.radio = action->actionGroup() != nullptr;
  state.text = ToU16(action->text());
  if (auto* menu = qobject_cast<QMenu*>(action->parent())) state.popup = ToU16(menu->title());
  return state;
}

std::vector<std::u16string> WindowMenuTitles(WindowHandle window) {
  std::vector<std::u16string> titles;
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  if (!frame) return titles;
  for (QAction* action : frame->MenuBar()->actions()) titles.push_back(ToU16(action->text()));
  return titles;
}

// Takes the same path as a click, so the checks are put back and the command is posted. True means
// it was queued, not that it has been carried out.
bool ChooseWindowMenuItem(WindowHandle window, uint32_t command) {
  QAction* action = ActionOf(window, command);
  if (!action || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

void SetWindowAccelerators(WindowHandle window, std::span<const Accelerator> table) {
  if (QtFrameWindow* frame = QtFrameWindow::FromHandle(window)) frame->Accelerators().assign(table.begin(), table.end());
}

// The first entry with the same key and exactly the same modifiers decides: Ctrl+Shift+S does not
// match an entry for Ctrl+S. True means the key was used up.
bool TranslateAccelerator(QtFrameWindow* frame, const QKeyEvent* event, uint8_t code) {
  const uint16_t key = VirtualKeyOf(event->key(), code);
  if (key == 0) return false;
  const uint8_t modifiers = HeldModifiers(frame, event);
  for (const Accelerator& accelerator : frame->Accelerators()) {
    if (accelerator.virtualKey != key || accelerator.modifiers != modifiers) continue;
    // Only an item of the menu on the window can drop its command.
    QAction* item = frame->MenuShown() ? ActionOf(frame->Handle(), accelerator.command) : nullptr;
    // A disabled item swallows the key without a command. With no menu shown, or no such item in
    // it, the command is posted anyway.
    if (!item || item->isEnabled())
      PostWindowMessage({frame->Handle(), WM_COMMAND, accelerator.command | kFromAccelerator, 0});
    return true;
  }
  return false;
}

}  // namespace platform
