/*
 * Two modal lists share one template, one font type and one way of closing. The public functions
 * create the font and run the dialog with a lambda that hands it, and the script group where
 * needed, to the right procedure. On WM_INITDIALOG the procedure fills the list box once and
 * passes other messages to CloseList, so the lines are a snapshot from the moment of opening.
 */
#include "script/scr_gui/dialogs/list_dialogs.h"

#include <string>

#include "platform/format.h"
#include "script/scr_gui/dialogs/debug_window_dialog.h"
#include "script/scr_gui/dialogs/dialog_common.h"
#include "script/scr_gui/script_group_app.h"
#include "script/variables.h"

using namespace platform;

namespace {

constexpr DialogControl kControls[] = {
    {kListDialogList, ControlKind::kListBox, u"", 7, 7, 186, 138, WS_TABSTOP | WS_VSCROLL},
    {IDOK, ControlKind::kDefPushButton, u"OK", 143, 150, 50, 14, WS_TABSTOP},
};
constexpr DialogTemplate kTemplate{u"変数一覧", 0, 0, 200, 171, 0, kDialogFont, kDialogPointSize, kControls};

void OpenList(const ListFont& font, WindowHandle dialog) {
  CentreOverOwner(dialog);
  font.ApplyTo(dialog, kListDialogList);
}

void AddLine(WindowHandle dialog, const std::u16string& line) {
  // The list box takes its own copy of the string, so callers may pass a temporary.
  SendDlgItemMessage(dialog, kListDialogList, LB_ADDSTRING, 0, reinterpret_cast<intptr_t>(line.c_str()));
}

// OK and the close box end the list with 0; its font goes with the dialog's caller.
intptr_t CloseList(WindowHandle dialog, uint32_t message, uintptr_t wParam) {
  // The close box and Escape arrive as a click on IDCANCEL, though the template has no such
  // button.
  if (message != WM_COMMAND || !(IsClick(wParam, IDOK) || IsClick(wParam, IDCANCEL))) return 0;
  EndDialog(dialog, 0);
  return 1;
}

intptr_t VariableListDialogProc(const ListFont& font, WindowHandle dialog, uint32_t message, uintptr_t wParam) {
  if (message != WM_INITDIALOG) return CloseList(dialog, message, wParam);
  OpenList(font, dialog);
  // Names are padded on the left to eight places: x1 with the value 5 becomes six spaces and then
  // "x1 : 5".
  for (const auto& [hash, record] : TextScript::g_variableTable)
    AddLine(dialog, Format(u"%8s : %d", record->name, record->value));
  return 1;
}

intptr_t SceneFlagListDialogProc(const ListFont& font, const ScriptStateGroup_App& group, WindowHandle dialog,
                                 uint32_t message, uintptr_t wParam) {
  if (message != WM_INITDIALOG) return CloseList(dialog, message, wParam);
  OpenList(font, dialog);
  // The shared template carries the title of the variable list, so this one replaces it.
  SetWindowText(dialog, u"シーン再生フラグ一覧");
  for (const std::u16string& name : group.sceneNames) AddLine(dialog, Format(u"%s", name));
  return 1;
}

}  // namespace

void VariableListDialog(WindowHandle owner) {
  // Outlives the modal call below, since the list box uses the font without owning it.
  const ListFont font;
  DialogBoxParam(kTemplate, owner,
                 [&font](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
                   return VariableListDialogProc(font, dialog, message, wParam);
                 },
                 0);
}

void SceneFlagListDialog(WindowHandle owner, const ScriptStateGroup_App& group) {
  const ListFont font;
  DialogBoxParam(kTemplate, owner,
                 [&font, &group](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
                   return SceneFlagListDialogProc(font, group, dialog, message, wParam);
                 },
                 0);
}
