/*
 * Shows the display drivers in a drop-down list and returns the index of the one picked with OK,
 * or -1 on Cancel.
 */
#include "script/scr_gui/dialogs/driver_dialog.h"

#include "script/scr_gui/dialogs/dialog_common.h"

using namespace platform;

namespace {

constexpr DialogControl kControls[] = {
    {IDC_STATIC, ControlKind::kStatic, u"このゲームで使用する DirectDraw のドライバを選択して下さい。", 7, 7, 250, 18},
    {kDriverList, ControlKind::kDropDownList, u"", 7, 29, 250, 80, WS_TABSTOP},
    {IDOK, ControlKind::kDefPushButton, u"OK", 153, 50, 50, 14, WS_TABSTOP},
    {IDCANCEL, ControlKind::kPushButton, u"ｷｬﾝｾﾙ", 207, 50, 50, 14, WS_TABSTOP},
};
// It opens before the game's window has a place to be centred over.
constexpr DialogTemplate kTemplate{u"ドライバの選択", 0, 0, 264, 71, DS_CENTER, kDialogFont, kDialogPointSize, kControls};

intptr_t DriverDialogProc(const DxDriverList& list, WindowHandle dialog, uint32_t message, uintptr_t wParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The selected position is later returned as the entry's index, so the box has to hold the
      // descriptions in the order of the list.
      for (int32_t i = 0; i < list.count; ++i)
        SendDlgItemMessage(dialog, kDriverList, CB_ADDSTRING, 0, reinterpret_cast<intptr_t>(list.entries[i].description));
      // The first driver is preselected, so OK alone gives 0. In an empty box nothing can be
      // selected and CB_GETCURSEL yields -1, the same result as Cancel.
      SendDlgItemMessage(dialog, kDriverList, CB_SETCURSEL, 0, 0);
      return 1;
    case WM_COMMAND:
      if (IsClick(wParam, IDOK)) {
        EndDialog(dialog, SendDlgItemMessage(dialog, kDriverList, CB_GETCURSEL, 0, 0));
        return 1;
      }
      return EndOnCancel(dialog, wParam) ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace

int32_t SelectDriver(const DxDriverList* list) {
  // Stands in for a null list, so the dialog opens with no entries. It is a local of this function
  // because the reference must hold until the modal dialog ends.
  const DxDriverList none{0, nullptr};
  const DxDriverList& drivers = list ? *list : none;
  return static_cast<int32_t>(DialogBoxParam(
      kTemplate, nullptr,
      [&drivers](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
        return DriverDialogProc(drivers, dialog, message, wParam);
      },
      0));
}
