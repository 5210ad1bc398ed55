/*
 * Lets the player edit the hero's family and given name, which are kept in two global buffers.
 * Opening the dialog copies the buffers into the edit boxes, and OK copies the boxes back. Cancel
 * ends it without touching the buffers.
 */
#include "script/scr_gui/dialogs/hero_name_dialog.h"

#include <algorithm>

#include "main/shell_globals.h"
#include "script/message/hero_names.h"
#include "script/scr_gui/dialogs/dialog_common.h"

using namespace platform;

namespace {

constexpr uintptr_t kTypedLength = 8;

constexpr DialogControl kControls[] = {
    {IDC_STATIC, ControlKind::kStatic, u"主人公の名前を入力してください", 7, 7, 182, 9},
    {IDC_STATIC, ControlKind::kStatic, u"姓", 10, 25, 12, 9},
    {kFamilyNameEdit, ControlKind::kEdit, u"", 24, 23, 70, 12, WS_TABSTOP},
    {IDC_STATIC, ControlKind::kStatic, u"名", 102, 25, 12, 9},
    {kGivenNameEdit, ControlKind::kEdit, u"", 116, 23, 70, 12, WS_TABSTOP},
    {IDOK, ControlKind::kDefPushButton, u"OK", 84, 48, 50, 14, WS_TABSTOP},
    {IDCANCEL, ControlKind::kPushButton, u"ｷｬﾝｾﾙ", 139, 48, 50, 14, WS_TABSTOP},
};
constexpr DialogTemplate kTemplate{u"主人公名変更", 0, 0, 196, 69, 0, kDialogFont, kDialogPointSize, kControls};

// The target needs room for the name and one closing zero. What lies behind that zero from a
// longer earlier name is left in place.
void StoreName(const std::u16string& name, char16_t* target) {
  // The edit gives at most kHeroNameUnits - 1 characters.
  std::copy(name.begin(), name.end(), target);
  target[name.size()] = 0;
}

intptr_t HeroNameDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOverOwner(dialog);
      // The limit applies to what the user types, not to the text set from code below, so a longer
      // stored name would still appear whole.
      SendDlgItemMessage(dialog, kFamilyNameEdit, EM_LIMITTEXT, kTypedLength, 0);
      SendDlgItemMessage(dialog, kGivenNameEdit, EM_LIMITTEXT, kTypedLength, 0);
      SetDlgItemText(dialog, kFamilyNameEdit, g_heroFamilyName);
      SetDlgItemText(dialog, kGivenNameEdit, g_heroGivenName);
      return 1;
    case WM_COMMAND:
      if (IsClick(wParam, IDOK)) {
        const std::u16string family = GetDlgItemText(dialog, kFamilyNameEdit, kHeroNameUnits);
        const std::u16string given = GetDlgItemText(dialog, kGivenNameEdit, kHeroNameUnits);
        // Both names are checked before either is stored, so they change together or not at all.
        // If one is empty the click counts as handled and the dialog just stays open, without a
        // message.
        if (family.empty() || given.empty()) return 1;
        StoreName(family, g_heroFamilyName);
        StoreName(given, g_heroGivenName);
        EndDialog(dialog, 1);
        return 1;
      }
      return EndOnCancel(dialog, wParam) ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace

void HeroNameDialog() {
  DialogBoxParam(kTemplate, g_hWnd,
                 [](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
                   return HeroNameDialogProc(dialog, message, wParam);
                 },
                 0);
}
