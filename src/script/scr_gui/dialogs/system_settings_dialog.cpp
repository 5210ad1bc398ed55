/*
 * Edits the screen mode, effect speed, text background, font and skip options on a copy of the
 * settings, then acts on the differences. The colour sliders and the Default button write to the
 * copy at once and repaint the preview; the radio buttons, check boxes and font are collected by
 * Confirm at OK. SystemSettingsDialog then compares the copy with g_settings, sends the screen
 * command, sets change bits or recolours the message window, and stores the copy last. The slider
 * ids follow the order of BaseColor: red, green, blue, alpha.
 */
#include "script/scr_gui/dialogs/system_settings_dialog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "dxdraw/device/display.h"
#include "dxdraw/device/window.h"
#include "dxdraw/files/dib_section.h"
#include "main/main_menu.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "script/message/message_window.h"
#include "script/scr_gui/dialogs/colour_preview.h"
#include "script/scr_gui/dialogs/dialog_common.h"
#include "script/scr_gui/game_state.h"

using namespace platform;

namespace {

constexpr char16_t kDefaultFont[] = u"ＭＳ 明朝";
constexpr int32_t kComponentMax = 255;
constexpr int32_t kComponentPage = 16;
// "Default" is not the settings file's default colour.
constexpr uint8_t kDefaultColour[4] = {32, 32, 240, 160};

// A vertical trackbar has position 0 at the top, which is why the components are turned round as
// 255 minus the position.
constexpr DialogControl kControls[] = {
    {IDC_STATIC, ControlKind::kGroupBox, u"スクリーンモード", 7, 7, 110, 28},
    {kWindowRadio, ControlKind::kRadioButton, u"ウィンドウ", 14, 19, 54, 10, WS_GROUP | WS_TABSTOP},
    {kFullScreenRadio, ControlKind::kRadioButton, u"全画面", 70, 19, 40, 10},
    {IDC_STATIC, ControlKind::kGroupBox, u"グラフィック表示", 7, 40, 110, 28},
    {kNormalSpeedRadio, ControlKind::kRadioButton, u"通常", 14, 52, 54, 10, WS_GROUP | WS_TABSTOP},
    {kFastSpeedRadio, ControlKind::kRadioButton, u"高速", 70, 52, 40, 10},
    {IDC_STATIC, ControlKind::kGroupBox, u"テキスト背景", 124, 7, 130, 108},
    {IDC_STATIC, ControlKind::kStatic, u"R", 130, 19, 16, 9, SS_CENTER},
    {IDC_STATIC, ControlKind::kStatic, u"G", 148, 19, 16, 9, SS_CENTER},
    {IDC_STATIC, ControlKind::kStatic, u"B", 166, 19, 16, 9, SS_CENTER},
    {IDC_STATIC, ControlKind::kStatic, u"透過", 184, 19, 18, 9, SS_CENTER},
    {kRedTrackbar, ControlKind::kTrackbar, u"", 131, 30, 14, 78, WS_TABSTOP | TBS_VERT},
    {kGreenTrackbar, ControlKind::kTrackbar, u"", 149, 30, 14, 78, WS_TABSTOP | TBS_VERT},
    {kBlueTrackbar, ControlKind::kTrackbar, u"", 167, 30, 14, 78, WS_TABSTOP | TBS_VERT},
    {kAlphaTrackbar, ControlKind::kTrackbar, u"", 186, 30, 14, 78, WS_TABSTOP | TBS_VERT},
    {kColourPreview, ControlKind::kBitmap, u"", 210, 30, 36, 36, WS_BORDER},
    {kDefaultColourButton, ControlKind::kPushButton, u"Default", 208, 90, 40, 14, WS_TABSTOP},
    {IDC_STATIC, ControlKind::kGroupBox, u"テキスト表示", 7, 120, 247, 62},
    {IDC_STATIC, ControlKind::kStatic, u"フォント指定", 14, 135, 50, 9},
    {kFontList, ControlKind::kDropDownList, u"", 66, 133, 130, 100, WS_TABSTOP},
    {kStopAtUnreadCheck, ControlKind::kCheckBox, u"未読でスキップ等を止める", 14, 151, 200, 10, WS_TABSTOP},
    {kStopAtChoiceCheck, ControlKind::kCheckBox, u"選択時にスキップ等を解除", 14, 165, 200, 10, WS_TABSTOP},
    {IDOK, ControlKind::kDefPushButton, u"OK", 204, 188, 50, 14, WS_TABSTOP},
};
constexpr DialogTemplate kTemplate{u"システム設定", 0, 0, 261, 209, 0, kDialogFont, kDialogPointSize, kControls};

// Lives in SystemSettingsDialog for the length of the modal call; copy points to a local variable
// there.
struct DialogState {
  Settings* copy;
  DxDraw::DibSection preview;  // released with the state, however the dialog ends
  RECT previewRect;
};

// Packs the first three components as 0xRRGGBB: 32, 32, 240 becomes 0x2020F0.
uint32_t PreviewColour(const Settings& settings) {
  return uint32_t{settings.BaseColor[0]} << 16 | uint32_t{settings.BaseColor[1]} << 8 | settings.BaseColor[2];
}

void PaintPreview(DialogState& state, WindowHandle dialog) {
  PaintColourPreview(GetDlgItem(dialog, kColourPreview), &state.preview, state.previewRect, PreviewColour(*state.copy));
}

// A slider's top is 255.
void PlaceTrackbars(WindowHandle dialog, const uint8_t* colour) {
  // A component of 240 puts its slider at 255 - 240 = 15, and one of 0 at 255, the bottom.
  for (int32_t i = 0; i < 4; ++i)
    SendDlgItemMessage(dialog, kRedTrackbar + i, TBM_SETPOS, 1, kComponentMax - colour[i]);
}

void InitDialog(DialogState& state, WindowHandle dialog) {
  const Settings& copy = *state.copy;
  CentreOverOwner(dialog);
  CheckRadioButton(dialog, kWindowRadio, kFullScreenRadio, copy.FullScreen ? kFullScreenRadio : kWindowRadio);
  CheckRadioButton(dialog, kNormalSpeedRadio, kFastSpeedRadio, copy.DisplaySpeed ? kFastSpeedRadio : kNormalSpeedRadio);
  CheckDlgButton(dialog, kStopAtUnreadCheck, copy.TextSkip1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kStopAtChoiceCheck, copy.TextSkip2 ? BST_CHECKED : BST_UNCHECKED);
  for (int32_t i = 0; i < 4; ++i) {
    SendDlgItemMessage(dialog, kRedTrackbar + i, TBM_SETRANGE, 1, static_cast<intptr_t>(MakeWParam(0, kComponentMax)));
    SendDlgItemMessage(dialog, kRedTrackbar + i, TBM_SETPAGESIZE, 0, kComponentPage);
  }
  // Follows the ranges, because a new trackbar runs from 0 to 100 and would cut a higher position
  // down to 100.
  PlaceTrackbars(dialog, copy.BaseColor);
  // A client area starts at 0, 0, so right and bottom are its width and height. The bitmap must be
  // created before the first PaintPreview.
  state.previewRect = GetClientArea(GetDlgItem(dialog, kColourPreview));
  state.preview.Create(state.previewRect.right, state.previewRect.bottom, 24);
  PaintPreview(state, dialog);
  for (const std::u16string& name : g_fontNames)
    SendDlgItemMessage(dialog, kFontList, CB_ADDSTRING, 0, reinterpret_cast<intptr_t>(name.c_str()));
  constexpr uintptr_t kWholeList = static_cast<uintptr_t>(-1);
  intptr_t font = SendDlgItemMessage(dialog, kFontList, CB_FINDSTRINGEXACT, kWholeList,
                                     reinterpret_cast<intptr_t>(copy.FontName));
  // A saved font that is not in the list gives way to the default one. When that is missing too,
  // CB_SETCURSEL receives -1 and selects nothing, a case StoreFontName answers with the default
  // name.
  if (font == CB_ERR)
    font = SendDlgItemMessage(dialog, kFontList, CB_FINDSTRINGEXACT, kWholeList,
                              reinterpret_cast<intptr_t>(kDefaultFont));
  SendDlgItemMessage(dialog, kFontList, CB_SETCURSEL, static_cast<uintptr_t>(font), 0);
}

// The component after a scroll code, in 8 bits: a slider's top is 255.
uint8_t Scrolled(uint8_t c, uintptr_t wParam) {
  // The component is turned into a slider position and back. With c = 240 the position is 15; if
  // the scroll moves it to 31, the result is 255 - 31 = 224.
  const int32_t position = ScrolledPosition(kComponentMax - c, wParam, kComponentMax, kComponentPage);
  return static_cast<uint8_t>(kComponentMax - position);
}

void StoreFontName(WindowHandle dialog, Settings* copy) {
  std::u16string name(kDefaultFont);
  if (SendDlgItemMessage(dialog, kFontList, CB_GETCURSEL, 0, 0) != CB_ERR)
    name = GetDlgItemText(dialog, kFontList, std::size(copy->FontName));
  // The whole array is cleared first, so a shorter name leaves no tail of the old one behind it.
  std::fill(std::begin(copy->FontName), std::end(copy->FontName), u'\0');
  std::copy(name.begin(), name.end(), copy->FontName);
}

// The colour is not collected here, since the scroll messages and the Default button have already
// put it in the copy.
void Confirm(DialogState& state, WindowHandle dialog) {
  Settings& copy = *state.copy;
  copy.FullScreen = IsDlgButtonChecked(dialog, kWindowRadio) ? 0 : 1;
  copy.DisplaySpeed = IsDlgButtonChecked(dialog, kNormalSpeedRadio) ? 0 : 1;
  copy.TextSkip1 = IsDlgButtonChecked(dialog, kStopAtUnreadCheck) ? 1 : 0;
  copy.TextSkip2 = IsDlgButtonChecked(dialog, kStopAtChoiceCheck) ? 1 : 0;
  StoreFontName(dialog, &copy);
  EndDialog(dialog, 1);
}

intptr_t SystemSettingsDialogProc(DialogState& state, WindowHandle dialog, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(state, dialog);
      return 1;
    case WM_VSCROLL: {
      const int32_t component = GetDlgCtrlID(reinterpret_cast<WindowHandle>(lParam)) - kRedTrackbar;
      if (component < 0 || component > 3) return 0;
      uint8_t& c = state.copy->BaseColor[component];
      c = Scrolled(c, wParam);
      PaintPreview(state, dialog);  // the alpha does not show in it
      return 1;
    }
    case WM_COMMAND:
      if (IsClick(wParam, kDefaultColourButton)) {
        std::copy(std::begin(kDefaultColour), std::end(kDefaultColour), state.copy->BaseColor);
        // TBM_SETPOS sends no scroll message, so the copy, the sliders and the preview are each
        // brought up to date here.
        PlaceTrackbars(dialog, kDefaultColour);
        PaintPreview(state, dialog);
        return 1;
      }
      if (IsClick(wParam, IDOK)) {
        Confirm(state, dialog);
        return 1;
      }
      return EndOnCancel(dialog, wParam) ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace

void SystemSettingsDialog() {
  // The setting is first taken from the display itself, and without a display it counts as
  // windowed. The comparison below then finds only a change made in the dialog.
  g_settings.FullScreen = g_display && g_display->windowed == 0 ? 1 : 0;
  Settings copy = g_settings;
  DialogState state{&copy, {}, {}};
  const intptr_t result = DialogBoxParam(
      kTemplate, g_hWnd,
      [&state](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        return SystemSettingsDialogProc(state, dialog, message, wParam, lParam);
      },
      0);
  if (result == -1) return;
  // The comparisons from here on need the old values, so the copy is stored only after them.
  if (copy.FullScreen != g_settings.FullScreen)
    DispatchWindowMessage({g_hWnd, WM_COMMAND, kCmdFullScreen, 0});
  // Bits are added to those already set, so changes still waiting to be followed are kept.
  if (copy.DisplaySpeed != g_settings.DisplaySpeed) g_settingsChanged |= kChangedDisplaySpeed;
  if (copy.TextSkip1 != g_settings.TextSkip1) g_settingsChanged |= kChangedTextSkip1;
  if (copy.TextSkip2 != g_settings.TextSkip2) g_settingsChanged |= kChangedTextSkip2;
  // Compared as text up to the first null, so what lies behind it in the arrays does not count as
  // a change.
  if (std::u16string_view(copy.FontName) != std::u16string_view(g_settings.FontName)) g_settingsChanged |= kChangedFont;
  // All four components count, so a change of the alpha alone recolours the window too.
  // ApplyColour is given the copy because g_settings still holds the old colour.
  if (!std::equal(std::begin(copy.BaseColor), std::end(copy.BaseColor), std::begin(g_settings.BaseColor)))
    MessageWindow::ApplyColour(copy);
  CopySettingsPart(copy, &g_settings);
}
