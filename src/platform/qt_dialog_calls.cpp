// The dialog host's calls, on the Qt dialogs and their controls.
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

#include <memory>

#include "platform/dialog_host.h"
#include "platform/frame_window.h"
#include "platform/qt_dialog.h"
#include "platform/qt_text.h"

namespace platform {
namespace {

QWidget* Widget(WindowHandle window) { return static_cast<QWidget*>(window); }

// A dialog or one of its controls, or nullptr for any other handle.
QWidget* DialogWindow(WindowHandle window) {
  // Both lookups compare with live dialogs, so handles of closed ones give nullptr.
  if (QtDialog* dialog = QtDialog::FromHandle(window)) return dialog;
  const QtDialog::Control* control = nullptr;
  return QtDialog::HoldingControl(window, &control) ? control->widget : nullptr;
}

// QRect::right() is left + width - 1, while a RECT's right edge is exclusive: left 10 and width 5
// give 15 here, not 14.
RECT ToRECT(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

intptr_t DialogBoxParam(const DialogTemplate& dialogTemplate, WindowHandle owner, DialogProc proc,
                        intptr_t initParam) {
  // Widgets cannot exist without the application object, so this fails with -1 as its result.
  if (!QCoreApplication::instance()) return -1;
  // An owner that is neither a frame window nor an open dialog is dropped, and the dialog runs
  // without one.
  QWidget* ownerWidget = IsFrameWindow(owner) || QtDialog::FromHandle(owner) ? Widget(owner) : nullptr;
  // Destroyed when Run returns or throws; from then on its handle and those of its controls no
  // longer resolve.
  const auto dialog = std::make_unique<QtDialog>(dialogTemplate, ownerWidget, std::move(proc));
  return dialog->Run(initParam);
}

// The dialog object lives on until Run returns, so the procedure may still use its handles after
// this call.
bool EndDialog(WindowHandle dialog, intptr_t result) {
  QtDialog* live = QtDialog::FromHandle(dialog);
  if (!live) return false;
  live->End(result);
  return true;
}

WindowHandle GetDlgItem(WindowHandle dialog, int32_t id) {
  QtDialog* live = QtDialog::FromHandle(dialog);
  const QtDialog::Control* control = live ? live->Find(id) : nullptr;
  return control ? control->widget : nullptr;
}

// Only controls are looked up, so a dialog's own handle gives 0, as does an unknown one.
int32_t GetDlgCtrlID(WindowHandle window) {
  const QtDialog::Control* control = nullptr;
  return QtDialog::HoldingControl(window, &control) ? control->id : 0;
}

// For a dialog this is its owner, which may be null; for a control it is the dialog that holds it.
WindowHandle GetParent(WindowHandle window) {
  if (QtDialog* dialog = QtDialog::FromHandle(window)) return dialog->parentWidget();
  const QtDialog::Control* control = nullptr;
  QtDialog* dialog = QtDialog::HoldingControl(window, &control);
  return dialog ? dialog->Handle() : nullptr;
}

bool SetWindowText(WindowHandle window, std::u16string_view text) {
  if (QtDialog* dialog = QtDialog::FromHandle(window)) {
    dialog->setWindowTitle(ToQString(text));
    return true;
  }
  const QtDialog::Control* control = nullptr;
  if (!QtDialog::HoldingControl(window, &control)) return false;
  SetControlText(*control, ToQString(text));
  return true;
}

// An unknown handle and an empty text give the same empty string.
std::u16string GetWindowText(WindowHandle window) {
  if (QtDialog* dialog = QtDialog::FromHandle(window)) return ToU16(dialog->windowTitle());
  const QtDialog::Control* control = nullptr;
  return QtDialog::HoldingControl(window, &control) ? ToU16(ControlText(*control)) : std::u16string();
}

bool SetDlgItemText(WindowHandle dialog, int32_t id, std::u16string_view text) {
  WindowHandle control = GetDlgItem(dialog, id);
  return control && SetWindowText(control, text);
}

std::u16string GetDlgItemText(WindowHandle dialog, int32_t id, size_t maxCount) {
  QtDialog* live = QtDialog::FromHandle(dialog);
  const QtDialog::Control* control = live ? live->Find(id) : nullptr;
  // Zero has to leave here, since maxCount - 1 below would wrap round to a huge size.
  if (!control || maxCount == 0) return std::u16string();
  std::u16string text = ToU16(ControlText(*control));
  // The count includes the terminating null, as on Windows: "Hello" with maxCount 5 comes back as
  // "Hell".
  if (text.size() > maxCount - 1) text.resize(maxCount - 1);
  return text;
}

bool CheckRadioButton(WindowHandle dialog, int32_t first, int32_t last, int32_t check) {
  if (!QtDialog::FromHandle(dialog)) return false;
  // With first 10, last 12 and check 11, button 11 is checked and 10 and 12 are unchecked. Ids in
  // the range without a control are passed over, and the result says only that the dialog is open.
  for (int32_t id = first; id <= last; ++id) CheckDlgButton(dialog, id, id == check ? BST_CHECKED : BST_UNCHECKED);
  return true;
}

bool CheckDlgButton(WindowHandle dialog, int32_t id, uint32_t state) {
  // Tested first because SendDlgItemMessage answers 0 for a missing control, which could not be
  // told from a message's own 0.
  if (!GetDlgItem(dialog, id)) return false;
  SendDlgItemMessage(dialog, id, BM_SETCHECK, state, 0);
  return true;
}

uint32_t IsDlgButtonChecked(WindowHandle dialog, int32_t id) {
  return static_cast<uint32_t>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Handled at once, not queued; the answer is back when the call returns.
intptr_t SendDlgItemMessage(WindowHandle dialog, int32_t id, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  QtDialog* live = QtDialog::FromHandle(dialog);
  const QtDialog::Control* control = live ? live->Find(id) : nullptr;
  return control ? SendControlMessage(live, *control, message, wParam, lParam) : 0;
}

// Returns the former state, true if the window was disabled, so false does not mean failure.
bool EnableWindow(WindowHandle window, bool enable) {
  QWidget* widget = DialogWindow(window);
  if (!widget) return false;
  const bool wasDisabled = !widget->isEnabled();
  widget->setEnabled(enable);
  return wasDisabled;
}

bool IsWindowEnabled(WindowHandle window) {
  QWidget* widget = DialogWindow(window);
  return widget && widget->isEnabled();
}

bool ShowWindow(WindowHandle window, int32_t command) {
  QWidget* widget = DialogWindow(window);
  if (!widget) return false;
  // For a control this is its own state: in a dialog not yet shown it still counts as visible
  // unless it was hidden itself. IsWindowVisible also needs the dialog to be on the screen.
  const bool wasVisible = !widget->isHidden();
  // Every command other than SW_HIDE simply shows the window.
  widget->setVisible(command != SW_HIDE);
  return wasVisible;
}

bool IsWindowVisible(WindowHandle window) {
  QWidget* widget = DialogWindow(window);
  return widget && widget->isVisible();
}

WindowHandle SetFocus(WindowHandle window) {
  // Read before the change, which may send focus notices to the procedure. A handle that is no
  // control moves nothing, but the present focus is still returned.
  WindowHandle former = GetFocus();
  const QtDialog::Control* control = nullptr;
  if (QtDialog* dialog = QtDialog::HoldingControl(window, &control)) dialog->ChangeFocus(control);
  return former;
}

// Only the innermost dialog is asked; the focus recorded in a dialog beneath it is not reported.
WindowHandle GetFocus() {
  QtDialog* dialog = QtDialog::Innermost();
  const QtDialog::Control* focus = dialog ? dialog->Focus() : nullptr;
  return focus ? focus->widget : nullptr;
}

// Screen coordinates throughout: a dialog is measured with its frame, a control by its whole
// widget. Unknown handles give an empty rectangle.
RECT GetWindowRect(WindowHandle window) {
  if (IsFrameWindow(window)) return GetFrameWindowRect(window);
  if (QtDialog* dialog = QtDialog::FromHandle(window)) return ToRECT(dialog->OuterRect());
  QWidget* widget = DialogWindow(window);
  if (!widget) return {};
  return ToRECT(QRect(widget->mapToGlobal(QPoint()), widget->size()));
}

RECT GetClientArea(WindowHandle window) {
  QWidget* widget = DialogWindow(window);
  if (!widget) return {};
  // Leaves out the contents margins: a control of 100 by 20 with margins of 2 on each side gives
  // 96 by 16.
  const QRect r = widget->contentsRect();
  return {0, 0, r.width(), r.height()};
}

POINT ClientToScreen(WindowHandle window, POINT point) {
  QWidget* widget = DialogWindow(window);
  if (!widget) return point;
  // Starts from the same contents corner as GetClientArea, so client (0, 0) lies inside the
  // margins.
  const QPoint screen = widget->mapToGlobal(widget->contentsRect().topLeft() + QPoint(point.x, point.y));
  return {screen.x(), screen.y()};
}

// The size arguments are ignored, since a dialog keeps the fixed size of its template.
bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y, int32_t, int32_t,
                  uint32_t flags) {
  QtDialog* dialog = QtDialog::FromHandle(window);
  if (!dialog) return false;
  if (!(flags & SWP_NOMOVE)) dialog->move(x, y);
  if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOPMOST &&
      !dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    // Remembered before the flag changes, so that a dialog still hidden is not shown by this step.
    const bool shown = dialog->isVisible();
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);  // hides a shown window
    if (shown) dialog->show();
  }
  if (flags & SWP_SHOWWINDOW) dialog->show();
  return true;
}

DialogBaseUnits GetDialogBaseUnits(WindowHandle window) {
  QtDialog* dialog = QtDialog::FromHandle(window);
  return dialog ? dialog->Units() : DialogBaseUnits{};
}

uint32_t GetDlgItemPixel(WindowHandle dialog, int32_t id, int32_t x, int32_t y) {
  // The cast gives null for a missing control as well as for one that is not a label.
  auto* label = qobject_cast<QLabel*>(Widget(GetDlgItem(dialog, id)));
  if (!label) return 0;
  const QImage image = label->pixmap().toImage();
  // The mask drops alpha and leaves red in the high byte: 0xFF336699 becomes 0x336699. A point
  // outside the picture gives 0, the same as black.
  return image.valid(x, y) ? image.pixel(x, y) & 0xFFFFFF : 0;
}

// The caller owns the font and has to give it back through DeleteControlFont.
FontHandle CreateControlFont(std::u16string_view face, int32_t height, int32_t weight, bool fixedPitch) {
  return new QFont(ResolveQtFont(face, height, weight, fixedPitch));
}

void DeleteControlFont(FontHandle font) { delete static_cast<QFont*>(font); }

}  // namespace platform
