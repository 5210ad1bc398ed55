#pragma once
// The Qt side of the dialog host: a QDialog laid out from a template, whose controls' signals and
// events become the messages of its procedure. Every toolkit callback enters through
// ToolkitCallback, so that what a procedure throws there ends the dialog instead of unwinding Qt.
#include <QDialog>

class QLineEdit;

#include <exception>
#include <vector>

#include "platform/dialog_host.h"
#include "platform/dialog_units.h"

namespace platform {

// Marks the frames from here up as the toolkit's until the procedure is called again.
class ToolkitCallback {
 public:
  ToolkitCallback();
  ~ToolkitCallback();
  ToolkitCallback(const ToolkitCallback&) = delete;
  ToolkitCallback& operator=(const ToolkitCallback&) = delete;

 private:
  bool outer_;
};

class QtDialog final : public QDialog {
 public:
  struct Control {
    int32_t id;
    ControlKind kind;
    uint32_t style;
    QWidget* widget;
  };

  QtDialog(const DialogTemplate& dialogTemplate, QWidget* owner, DialogProc proc);
  ~QtDialog() override;

  static QtDialog* FromHandle(WindowHandle dialog);
  // The dialog that holds a control, and the control's record.
  static QtDialog* HoldingControl(WindowHandle control, const Control** record);
  // The dialog opened last of those still open.
  static QtDialog* Innermost();

  WindowHandle Handle() { return static_cast<QWidget*>(this); }
  const Control* Find(int32_t id) const;
  const Control* Find(const QObject* widget) const;
  const DialogBaseUnits& Units() const { return units_; }
  // The dialog with its frame. Before it is shown the window system has not framed it yet: it
  // gets the frame the system gives its owner or another window of the program, or gave last.
  QRect OuterRect() const;

  // WM_INITDIALOG, the first focus, then the modal loop; what the procedure threw is thrown here.
  intptr_t Run(intptr_t initParam);
  void End(intptr_t result);

  // To the procedure, unless something it threw has ended the dialog already.
  intptr_t Deliver(uint32_t message, uintptr_t wParam, intptr_t lParam);
  void Command(const Control& control, uint16_t code);

  // The control with the focus as the procedure sees it. It follows SetFocus and the person's
  // clicks and keys, never the toolkit's own moves while a procedure runs (hiding or disabling the
  // focused control leaves the focus on it, as on Windows).
  const Control* Focus() const { return Find(focus_); }
  void ChangeFocus(const Control* next);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeControls(const DialogTemplate& dialogTemplate);
  void PlaceInitially(const DialogTemplate& dialogTemplate, QWidget* owner);
  const Control* FirstTabStop() const;
  bool HandleDialogKey(int key);
  void PressEnter();
  // Esc and the close box: IDCANCEL, unless a Cancel button is there and disabled.
  void Cancel();
  void StandIn();

  DialogProc proc_;
  std::vector<Control> controls_;
  DialogBaseUnits units_{};
  QWidget* focus_ = nullptr;
  std::exception_ptr thrown_;
  intptr_t result_ = 0;
  bool ended_ = false;
  bool running_ = false;
  int32_t procedureDepth_ = 0;
};

// The font of a template (its point size at 96 pixels an inch) and of CreateControlFont.
QFont ResolveQtFont(std::u16string_view face, int32_t height, int32_t weight, bool fixedPitch);
// Makes the widget of one control kind; the dialog connects its signals.
QWidget* MakeControlWidget(QtDialog* dialog, const DialogControl& control);
// An edit's limit (0: none) holds what the person types; text set by the procedure may be longer,
// and then the person can only shorten it, as with a Windows edit.
void SetEditLimit(QLineEdit* edit, size_t limit);
void SetEditText(QLineEdit* edit, const QString& text);
// A control's text: its caption, an edit's text, a drop-down list's selected line.
QString ControlText(const QtDialog::Control& control);
void SetControlText(const QtDialog::Control& control, const QString& text);
// A control message for one control kind.
intptr_t SendControlMessage(QtDialog* dialog, const QtDialog::Control& control, uint32_t message, uintptr_t wParam,
                            intptr_t lParam);

}  // namespace platform
