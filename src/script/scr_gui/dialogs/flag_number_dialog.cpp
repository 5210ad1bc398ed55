/*
 * Shows a number in an edit box with up and down arrows and writes it back through the caller's
 * pointer when the dialog closes. The pointer is read on opening and written just before the
 * dialog ends, whichever way it is closed.
 */
#include "script/scr_gui/dialogs/flag_number_dialog.h"

#include "lib/text_util.h"
#include "main/shell_globals.h"
#include "platform/format.h"
#include "script/scr_gui/dialogs/dialog_common.h"

using namespace platform;

namespace {

constexpr int32_t kHighestFlag = 2047;

constexpr DialogControl kControls[] = {
    {IDC_STATIC, ControlKind::kStatic, u"フラグ番号", 7, 9, 42, 9},
    {kFlagNumberEdit, ControlKind::kEdit, u"", 50, 7, 40, 12, WS_TABSTOP},
    {kFlagUpDown, ControlKind::kUpDown, u"", 90, 7, 10, 12, UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {kFlagOnRadio, ControlKind::kRadioButton, u"ON", 14, 26, 32, 10, WS_GROUP | WS_TABSTOP},
    {kFlagOffRadio, ControlKind::kRadioButton, u"OFF", 50, 26, 32, 10},
    {IDOK, ControlKind::kDefPushButton, u"閉じる", 57, 44, 50, 14, WS_TABSTOP},
};
constexpr DialogTemplate kTemplate{u"ﾀﾞｲｱﾛｸﾞ", 0, 0, 114, 65, 0, kDialogFont, kDialogPointSize, kControls};

void StoreNumber(WindowHandle dialog, int32_t* number) {
  *number = WcsToLong(GetDlgItemText(dialog, kFlagNumberEdit, kNumberCapacity));
}

intptr_t FlagNumberDialogProc(int32_t* number, WindowHandle dialog, uint32_t message, uintptr_t wParam) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOverOwner(dialog);
      // Both ends belong to the range, so the arrows cover 2048 numbers.
      SendDlgItemMessage(dialog, kFlagUpDown, UDM_SETRANGE32, 0, kHighestFlag);
      SetDlgItemText(dialog, kFlagNumberEdit, Format(u"%d", *number));
      return 1;
    case WM_COMMAND:
      if (IsClick(wParam, IDOK)) {
        // Enter in the edit box only takes the focus on to the button.
        if (GetFocus() == GetDlgItem(dialog, kFlagNumberEdit)) {
          // Nothing is stored yet. A second Enter finds the focus on the button, passes the test
          // above and closes the dialog; a mouse click has already moved the focus there and
          // closes it at once.
          SetFocus(GetDlgItem(dialog, IDOK));
          return 1;
        }
        StoreNumber(dialog, number);
        EndDialog(dialog, 1);
        return 1;
      }
      // EndOnCancel does not serve here, since it would end the dialog without storing the number.
      if (IsClick(wParam, IDCANCEL)) {
        StoreNumber(dialog, number);
        EndDialog(dialog, -1);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

// The number must stay valid until this returns. The result tells only how the dialog was closed;
// it does not mean that the number was left alone.
intptr_t FlagNumberDialog(int32_t* number) {
  return DialogBoxParam(kTemplate, g_hWnd,
                        [number](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
                          return FlagNumberDialogProc(number, dialog, message, wParam);
                        },
                        0);
}
