#pragma once
// Modal dialogs made from templates (dialog_template.h) and run by a dialog procedure, with the
// messages and calls of Windows dialogs. The procedure is called from the toolkit's event loop;
// whatever it throws ends the dialog and comes out of DialogBoxParam, never through the toolkit.
// A dialog and each of its controls are windows: handles for the calls below. Without a person
// (tests, runs without a display) a policy drives the dialogs instead.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dialog_template.h"
#include "platform/dialog_units.h"
#include "platform/message_box.h"  // IDOK, IDCANCEL: the ids of OK and Cancel buttons too
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/window_message.h"

namespace platform {

// Messages to the procedure beside WM_COMMAND and WM_CLOSE.
enum : uint32_t {
  WM_SETFONT = 0x0030,
  WM_INITDIALOG = 0x0110,  // wParam: the control that gets the focus unless the procedure returns 0
  WM_HSCROLL = 0x0114,     // wParam: scroll code, and the position for the thumb codes; lParam: trackbar
  WM_VSCROLL = 0x0115,
};

// The notification in the high word of WM_COMMAND's wParam; the low word is the control's id and
// lParam its handle (none for an Esc or Enter that names no control).
enum : uint16_t {
  BN_CLICKED = 0,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
};

// The scroll codes of a trackbar. "Up" moves toward the minimum: left, or the top of a vertical one.
enum : uint16_t {
  TB_LINEUP = 0,
  TB_LINEDOWN = 1,
  TB_PAGEUP = 2,
  TB_PAGEDOWN = 3,
  TB_THUMBPOSITION = 4,
  TB_THUMBTRACK = 5,
  TB_TOP = 6,
  TB_BOTTOM = 7,
  TB_ENDTRACK = 8,
};

// Control messages (SendDlgItemMessage). Texts travel as NUL-terminated UTF-16 in lParam.
enum : uint32_t {
  EM_LIMITTEXT = 0x00C5,  // wParam: most characters, 0 for no limit
  BM_GETCHECK = 0x00F0,
  BM_SETCHECK = 0x00F1,
  CB_ADDSTRING = 0x0143,  // returns the index
  CB_GETCOUNT = 0x0146,
  CB_GETCURSEL = 0x0147,
  CB_GETLBTEXT = 0x0148,     // wParam index, lParam a buffer of CB_GETLBTEXTLEN + 1 units
  CB_GETLBTEXTLEN = 0x0149,
  CB_RESETCONTENT = 0x014B,
  CB_SETCURSEL = 0x014E,     // wParam index, -1 for none
  CB_FINDSTRINGEXACT = 0x0158,  // wParam the index to search after (-1: all), lParam the text
  STM_SETIMAGE = 0x0172,     // wParam IMAGE_BITMAP, lParam a DialogBitmap, copied
  LB_ADDSTRING = 0x0180,
  LB_RESETCONTENT = 0x0184,
  LB_SETCURSEL = 0x0186,
  LB_GETCURSEL = 0x0188,
  LB_GETTEXT = 0x0189,
  LB_GETTEXTLEN = 0x018A,
  LB_GETCOUNT = 0x018B,
  TBM_GETPOS = 0x0400,
  TBM_GETRANGEMIN = 0x0401,
  TBM_GETRANGEMAX = 0x0402,
  TBM_SETPOS = 0x0405,       // lParam the position
  TBM_SETRANGE = 0x0406,     // lParam the minimum in the low word, the maximum in the high word
  TBM_SETPAGESIZE = 0x0415,  // lParam the size; returns the former one
  TBM_GETPAGESIZE = 0x0416,
  TBM_SETLINESIZE = 0x0417,
  TBM_GETLINESIZE = 0x0418,
  UDM_SETRANGE = 0x0465,     // lParam the maximum in the low word, the minimum in the high word
  UDM_SETPOS = 0x0467,       // lParam the position in the low word; returns the former one
  UDM_GETPOS = 0x0468,       // the position in the low word, the high word 1 when the buddy holds no number
  UDM_SETRANGE32 = 0x046F,   // wParam the minimum, lParam the maximum
  UDM_SETPOS32 = 0x0471,
  UDM_GETPOS32 = 0x0472,     // lParam: an int32_t set to 1 when the buddy holds no number
};

constexpr intptr_t LB_ERR = -1;
constexpr intptr_t CB_ERR = -1;
enum : uint32_t { BST_UNCHECKED = 0, BST_CHECKED = 1 };
enum : uintptr_t { IMAGE_BITMAP = 0 };
enum : int32_t { SW_HIDE = 0, SW_SHOW = 5 };
enum : uint32_t { SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4, SWP_SHOWWINDOW = 0x40 };
// SetWindowPos's insertAfter: above every window that is not topmost, and it stays there.
inline const WindowHandle HWND_TOPMOST = reinterpret_cast<WindowHandle>(intptr_t{-1});

constexpr uintptr_t MakeWParam(uint32_t low, uint32_t high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
constexpr uint32_t HighWord(uintptr_t value) { return static_cast<uint32_t>((value >> 16) & 0xFFFF); }

// Pixels for STM_SETIMAGE: 24 (blue, green, red) or 32 bits (blue, green, red, unused) per pixel.
struct DialogBitmap {
  int32_t width;
  int32_t height;
  int32_t bitCount;
  const uint8_t* topRow;
  intptr_t pitch;  // from a row to the one below it: negative for rows stored bottom-up
};

// Returns 1 for a message it handles, else 0 (for WM_INITDIALOG: 0 when it set the focus itself).
using DialogProc = std::function<intptr_t(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)>;

// Makes the dialog (hidden) over the owner (a frame window, a dialog, or none), sends WM_INITDIALOG
// with initParam, shows it and runs it until EndDialog, after which the owner is the active window
// again; returns EndDialog's result, or -1 when the dialog cannot be made. What the procedure
// throws is thrown again here.
intptr_t DialogBoxParam(const DialogTemplate& dialogTemplate, WindowHandle owner, DialogProc proc,
                        intptr_t initParam);
// Ends the dialog with the result once the procedure's message returns.
bool EndDialog(WindowHandle dialog, intptr_t result);

WindowHandle GetDlgItem(WindowHandle dialog, int32_t id);
int32_t GetDlgCtrlID(WindowHandle control);
// A dialog's owner, a control's dialog.
WindowHandle GetParent(WindowHandle window);

// A dialog's caption, a control's text.
bool SetWindowText(WindowHandle window, std::u16string_view text);
std::u16string GetWindowText(WindowHandle window);
bool SetDlgItemText(WindowHandle dialog, int32_t id, std::u16string_view text);
// The text (of a drop-down list: its selected line), at most maxCount - 1 characters of it.
std::u16string GetDlgItemText(WindowHandle dialog, int32_t id, size_t maxCount);
// Checks check and unchecks the other buttons from first to last.
bool CheckRadioButton(WindowHandle dialog, int32_t first, int32_t last, int32_t check);
bool CheckDlgButton(WindowHandle dialog, int32_t id, uint32_t state);
uint32_t IsDlgButtonChecked(WindowHandle dialog, int32_t id);
intptr_t SendDlgItemMessage(WindowHandle dialog, int32_t id, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Each returns the former state: was disabled, was visible.
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);
bool ShowWindow(WindowHandle window, int32_t command);
bool IsWindowVisible(WindowHandle window);
// The control of the running dialogs that has the focus, or none. SetFocus returns the former one.
WindowHandle SetFocus(WindowHandle control);
WindowHandle GetFocus();

// The outer rectangle on the desktop of a frame window, a dialog or a control.
RECT GetWindowRect(WindowHandle window);
// A dialog's or a control's client area: its size, less its frame.
RECT GetClientArea(WindowHandle window);
// A point of a dialog's or a control's client area on the desktop.
POINT ClientToScreen(WindowHandle window, POINT point);
// Moves a dialog (its outer top-left corner to x, y), and with HWND_TOPMOST keeps it above the
// other windows; cx and cy are ignored (dialogs keep the size of their template).
bool SetWindowPos(WindowHandle dialog, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                  uint32_t flags);
// The base units that the dialog's font gives its template (MapDialogRect's).
DialogBaseUnits GetDialogBaseUnits(WindowHandle dialog);
// A pixel (0x00RRGGBB) of what a bitmap control shows, from its client area's top-left corner;
// 0 outside its picture.
uint32_t GetDlgItemPixel(WindowHandle dialog, int32_t id, int32_t x, int32_t y);

// A font for WM_SETFONT: height as a font record has it (above 0 the cell height, below 0 the
// character height, in pixels), weight 400 normal, 700 bold; the face resolved by the font catalog.
using FontHandle = void*;
FontHandle CreateControlFont(std::u16string_view face, int32_t height, int32_t weight, bool fixedPitch);
// Controls keep their own copy of a font: it may be deleted while they show it.
void DeleteControlFont(FontHandle font);

// Called with each dialog once it is open, from its event loop, in place of a person: it drives
// the dialog (see the tests' dialog driver) and ends it. A dialog that it leaves open gets the
// Esc key, and is then ended with -1. Without a policy, and with no display that a person sees,
// every dialog gets the Esc key at once.
using DialogPolicy = std::function<void(WindowHandle dialog)>;
void SetDialogPolicy(DialogPolicy policy);

}  // namespace platform
