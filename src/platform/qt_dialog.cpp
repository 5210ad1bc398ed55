/*
 * Runs a dialog described by a template: the constructor builds, measures and places the controls,
 * Run sends WM_INITDIALOG, sets the first focus and enters the modal loop, and End records the
 * result and leaves that loop. Keys, close requests and focus moves become messages that reach the
 * procedure through Deliver. Handles are resolved through a list of the live dialogs, kept in
 * opening order. A second shared state, g_insideToolkit, tells Deliver whether a throw may pass to
 * its caller or has to be stored until Run can rethrow it.
 */
#include "platform/qt_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "platform/application.h"
#include "platform/debug_output.h"
#include "platform/format.h"
#include "platform/qt_frame_window.h"
#include "platform/qt_text.h"
#include "platform/qt_up_down.h"

namespace platform {
namespace {

// True while the frames above are the toolkit's: a procedure's throw must stop there.
bool g_insideToolkit = false;
// When set, it answers dialogs in place of the person, even on an interactive display.
DialogPolicy g_policy;

// In order of construction, so the back is the innermost dialog. The pointers are not owned: the
// constructor adds them and the destructor takes them out.
std::vector<QtDialog*>& LiveDialogs() {
  static std::vector<QtDialog*> dialogs;
  return dialogs;
}

constexpr int32_t kScreenDpi = 96;
constexpr int32_t kPointsPerInch = 72;
constexpr int32_t kNormalWeight = 400;
constexpr std::u16string_view kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool IsPushButton(ControlKind kind) { return kind == ControlKind::kPushButton || kind == ControlKind::kDefPushButton; }

// QRect's right and bottom lie one pixel inside the true edge, but in both rectangles alike, so
// the differences are exact: outer x 100 and width 208, inner x 104 and width 200 give 307 - 303 =
// 4 on the right.
QMargins FrameOf(const QWidget* window) {
  const QRect outer = window->frameGeometry();
  const QRect inner = window->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// The last frame the window system was seen to give a window of the program.
QMargins g_lastFrame;

// Success also stores the frame in g_lastFrame, which ExpectedFrame relies on; a hidden or
// frameless window leaves the stored one alone.
bool Framed(const QWidget* window) {
  if (!window->isVisible()) return false;
  const QMargins frame = FrameOf(window);
  if (!frame.isNull()) g_lastFrame = frame;
  return !frame.isNull();
}

// The frame of the owner's window, else of the first shown window that has one, else the last one
// seen (a full-screen window has none).
QMargins ExpectedFrame(const QWidget* owner) {
  if (owner && Framed(owner->window())) return g_lastFrame;
  // Run for Framed's side effect: the first success has stored the frame returned below, and
  // without one the earlier value stands.
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (Framed(window)) break;
  return g_lastFrame;
}

}  // namespace

// The former value is kept so that a callback nested in another does not clear the flag for the
// outer one.
ToolkitCallback::ToolkitCallback() : outer_(g_insideToolkit) { g_insideToolkit = true; }
ToolkitCallback::~ToolkitCallback() { g_insideToolkit = outer_; }

// The order matters: the font gives the base units, the units give the size and the control
// rectangles, and centring needs the final size.
QtDialog::QtDialog(const DialogTemplate& dialogTemplate, QWidget* owner, DialogProc proc)
    : QDialog(owner), proc_(std::move(proc)) {
  LiveDialogs().push_back(this);
  setWindowTitle(ToQString(dialogTemplate.caption));
  // Modal from the first show, which the procedure may ask for before the modal loop runs.
  setWindowModality(Qt::ApplicationModal);
  // Points become pixels at 96 to the inch, negated as Windows does for a character height: 9
  // points give 9 * 96 / 72 = 12, passed as -12.
  setFont(ResolveQtFont(dialogTemplate.fontFace, -MulDiv(dialogTemplate.pointSize, kScreenDpi, kPointsPerInch),
                        kNormalWeight, false));
  const QFontMetrics metrics(font());
  units_ = BaseUnitsFromMetrics(metrics.horizontalAdvance(ToQString(kAlphabet)), metrics.height());
  setFixedSize(DialogUnitsToPixelsX(units_, dialogTemplate.cx), DialogUnitsToPixelsY(units_, dialogTemplate.cy));
  MakeControls(dialogTemplate);
  PlaceInitially(dialogTemplate, owner);
}

QtDialog::~QtDialog() {
  auto& dialogs = LiveDialogs();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

// Fills controls_ once. Find hands out pointers into this vector, so nothing may be added or
// removed later.
void QtDialog::MakeControls(const DialogTemplate& dialogTemplate) {
  controls_.reserve(dialogTemplate.controls.size());
  QButtonGroup* radios = nullptr;
  for (const DialogControl& control : dialogTemplate.controls) {
    QWidget* widget = MakeControlWidget(this, control);
    const RECT r = DialogRectToPixels(units_, control.x, control.y, control.cx, control.cy);
    // A drop-down list's height in the template is that of its open list.
    const int height = control.kind == ControlKind::kDropDownList ? widget->sizeHint().height() : r.bottom - r.top;
    widget->setGeometry(r.left, r.top, r.right - r.left, height);
    widget->setEnabled(!(control.style & WS_DISABLED));
    if (control.kind == ControlKind::kRadioButton) {
      // Radio buttons in a row exclude one another; WS_GROUP or any other kind of control in
      // between starts a new group. For radio A, radio B, a label, radio C, the groups are A with
      // B, and C alone.
      if (!radios || (control.style & WS_GROUP)) radios = new QButtonGroup(this);
      radios->addButton(static_cast<QAbstractButton*>(widget));
    } else {
      radios = nullptr;
    }
    // The buddy is the control just before it in the template, so this has to come before the
    // up-down itself is appended.
    if (control.kind == ControlKind::kUpDown && !controls_.empty())
      static_cast<QtUpDown*>(widget)->SetBuddy(controls_.back().widget);
    // The dialog sees each control's focus and key events before the control does.
    widget->installEventFilter(this);
    controls_.push_back({control.id, control.kind, control.style, widget});
  }
  // A group box only frames its siblings: under them, and never in the way of their clicks.
  for (const Control& control : controls_) {
    if (control.kind != ControlKind::kGroupBox) continue;
    control.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    control.widget->lower();
  }
}

void QtDialog::PlaceInitially(const DialogTemplate& dialogTemplate, QWidget* owner) {
  if (dialogTemplate.style & DS_CENTER) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Centred with its frame: an outer size of 400 by 300 in an area of 1920 by 1040 at the origin
    // lands at (760, 370).
    const QSize outer = OuterRect().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    return;
  }
  // The template's position counts from the owner's client corner, or from the screen's origin
  // when there is no owner.
  QPoint origin;
  if (QtFrameWindow* frame = QtFrameWindow::FromHandle(owner))
    origin = frame->View()->mapToGlobal(QPoint());
  else if (owner)
    origin = owner->mapToGlobal(QPoint());
  move(origin + QPoint(DialogUnitsToPixelsX(units_, dialogTemplate.x), DialogUnitsToPixelsY(units_, dialogTemplate.y)));
}

QRect QtDialog::OuterRect() const {
  if (isVisible()) {
    Framed(this);  // remembered for the dialogs to come
    return frameGeometry();
  }
  // Moved while hidden, a window's position is that of its frame's corner.
  return QRect(pos(), size().grownBy(ExpectedFrame(parentWidget())));
}

// Only compares against live dialogs, so a stale or foreign handle yields nullptr without being
// read through.
QtDialog* QtDialog::FromHandle(WindowHandle dialog) {
  for (QtDialog* live : LiveDialogs())
    if (live->Handle() == dialog) return live;
  return nullptr;
}

// The record is written only on success; callers that test it must start it at nullptr.
QtDialog* QtDialog::HoldingControl(WindowHandle control, const Control** record) {
  if (!control) return nullptr;
  for (QtDialog* live : LiveDialogs()) {
    if (const Control* found = live->Find(static_cast<QObject*>(static_cast<QWidget*>(control)))) {
      *record = found;
      return live;
    }
  }
  return nullptr;
}

QtDialog* QtDialog::Innermost() { return LiveDialogs().empty() ? nullptr : LiveDialogs().back(); }

// With duplicate ids the first control in template order wins.
const QtDialog::Control* QtDialog::Find(int32_t id) const {
  for (const Control& control : controls_)
    if (control.id == id) return &control;
  return nullptr;
}

const QtDialog::Control* QtDialog::Find(const QObject* widget) const {
  if (!widget) return nullptr;
  for (const Control& control : controls_)
    if (control.widget == widget) return &control;
  return nullptr;
}

// Asks isHidden, not isVisible: before the dialog is shown none of its controls is visible, yet
// one that was not hidden itself still qualifies.
const QtDialog::Control* QtDialog::FirstTabStop() const {
  for (const Control& control : controls_)
    if ((control.style & WS_TABSTOP) && control.widget->isEnabled() && !control.widget->isHidden()) return &control;
  return nullptr;
}

intptr_t QtDialog::Run(intptr_t initParam) {
  const Control* first = FirstTabStop();
  // A nonzero answer asks for the default focus; zero leaves the focus as the procedure set it. If
  // the procedure ends the dialog here, the modal loop is never entered.
  const intptr_t focusFirst =
      Deliver(WM_INITDIALOG, reinterpret_cast<uintptr_t>(first ? first->widget : nullptr), initParam);
  // The procedure may have disabled or hidden the control it was offered.
  if (focusFirst && !ended_) ChangeFocus(FirstTabStop());
  if (!ended_) {
    if (g_policy || !HasInteractiveDisplay()) QTimer::singleShot(0, this, [this] { StandIn(); });
    running_ = true;
    exec();
    running_ = false;
    // As on Windows, the owner is the active window again once its dialog has ended; without a
    // window manager nothing else would give it back, and it would read no input.
    if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
  }
  // By now exec has returned and its frames are off the stack, so the stored exception can go on
  // to the caller.
  if (thrown_) std::rethrow_exception(thrown_);
  return result_;
}

void QtDialog::StandIn() {
  ToolkitCallback callback;
  if (g_policy) {
    const DialogPolicy policy = g_policy;  // the policy may replace itself
    try {
      policy(Handle());
    } catch (...) {
      // An exception the procedure threw earlier takes precedence over the policy's.
      if (!thrown_) thrown_ = std::current_exception();
      End(-1);
    }
  } else {
    WriteDebugOutput(Format(u"[%s] nobody to answer the dialog: Esc\n", ToU16(windowTitle())));
  }
  // A policy may return with the dialog still open. Cancel is tried first, but a disabled Cancel
  // button or a procedure that ignores IDCANCEL would keep the loop running for ever, so End(-1)
  // is the last resort.
  if (!ended_) Cancel();
  if (!ended_) End(-1);
}

// A repeated call replaces the result but closes nothing twice. Before the loop runs only the mark
// is set, which Run checks; done's own argument is not used as the result.
void QtDialog::End(intptr_t result) {
  result_ = result;
  if (ended_) return;
  ended_ = true;
  if (running_) done(0);
}

intptr_t QtDialog::Deliver(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (thrown_) return 0;
  const bool fromToolkit = g_insideToolkit;
  // While the procedure runs the frames above are its own, so a message it causes itself, such as
  // by moving the focus, lets a throw travel back to it.
  g_insideToolkit = false;
  ++procedureDepth_;
  // A destructor, so that depth and flag are restored on a throw as well as on a return.
  struct Restore {
    QtDialog* dialog;
    bool fromToolkit;
    ~Restore() {
      --dialog->procedureDepth_;
      g_insideToolkit = fromToolkit;
    }
  } restore{this, fromToolkit};
  if (!fromToolkit) return proc_(Handle(), message, wParam, lParam);
  try {
    return proc_(Handle(), message, wParam, lParam);
  } catch (...) {
    // Qt's frames lie above: keep the exception, end the dialog and report the message as
    // unhandled. Later messages are dropped by the check at the top.
    thrown_ = std::current_exception();
    End(-1);
    return 0;
  }
}

void QtDialog::Command(const Control& control, uint16_t code) {
  Deliver(WM_COMMAND, MakeWParam(static_cast<uint32_t>(control.id), code), reinterpret_cast<intptr_t>(control.widget));
}

// Only edits are told, the one losing the focus first. A null next clears the recorded focus
// without moving the toolkit's.
void QtDialog::ChangeFocus(const Control* next) {
  QWidget* widget = next ? next->widget : nullptr;
  if (widget == focus_) return;
  const Control* previous = Find(focus_);
  // Set before setFocus, whose FocusIn event may come back here and then finds nothing to change,
  // and before the notices, so that the procedure already sees the new focus.
  focus_ = widget;
  if (widget) widget->setFocus(Qt::OtherFocusReason);
  if (previous && previous->kind == ControlKind::kEdit) Command(*previous, EN_KILLFOCUS);
  if (next && next->kind == ControlKind::kEdit) Command(*next, EN_SETFOCUS);
}

// A focused push button wins over the default one: Enter on a focused Cancel sends IDCANCEL.
void QtDialog::PressEnter() {
  const Control* focus = Focus();
  if (focus && IsPushButton(focus->kind)) {
    Command(*focus, BN_CLICKED);
    return;
  }
  // Without a default button IDOK is sent even if no control has that id, with a null lParam. A
  // disabled target swallows the key.
  int32_t id = IDOK;
  for (const Control& control : controls_)
    if (control.kind == ControlKind::kDefPushButton) {
      id = control.id;
      break;
    }
  const Control* target = Find(id);
  if (target && !target->widget->isEnabled()) return;
  Deliver(WM_COMMAND, MakeWParam(static_cast<uint32_t>(id), BN_CLICKED),
          reinterpret_cast<intptr_t>(target ? target->widget : nullptr));
}

void QtDialog::Cancel() {
  const Control* cancel = Find(IDCANCEL);
  if (cancel && !cancel->widget->isEnabled()) return;
  Deliver(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), reinterpret_cast<intptr_t>(cancel ? cancel->widget : nullptr));
}

// True means the key is used up, even when a disabled button made it do nothing.
bool QtDialog::HandleDialogKey(int key) {
  if (key == Qt::Key_Escape) {
    ToolkitCallback callback;
    Cancel();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    ToolkitCallback callback;
    PressEnter();
    return true;
  }
  return false;
}

void QtDialog::closeEvent(QCloseEvent* event) {
  // Closing is the procedure's decision; left to the dialog, the close box is Cancel.
  event->ignore();
  ToolkitCallback callback;
  // Zero means the procedure did not handle WM_CLOSE. After a throw it is zero too, but then
  // Cancel's message is dropped by Deliver.
  if (!Deliver(WM_CLOSE, 0, 0)) Cancel();
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
  // Passes over QDialog's handler, which has its own behaviour for Esc and Enter.
  if (!HandleDialogKey(event->key())) QWidget::keyPressEvent(event);
}

bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      // The person moved the focus; the toolkit's own moves, while a procedure runs or as the
      // dialog closes, do not count.
      if (procedureDepth_ == 0 && !ended_) {
        if (const Control* control = Find(watched)) {
          ToolkitCallback callback;
          ChangeFocus(control);
        }
      }
      break;
    case QEvent::KeyPress:
      // Taken before the control sees it, so Enter in an edit presses the default button.
      if (HandleDialogKey(static_cast<QKeyEvent*>(event)->key())) return true;
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void SetDialogPolicy(DialogPolicy policy) { g_policy = std::move(policy); }

}  // namespace platform
