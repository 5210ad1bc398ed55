/*
 * Turns what the person does to a Qt slider into WM_HSCROLL or WM_VSCROLL messages for the owning
 * dialog. Keys and the wheel go through Step, which moves the thumb with Qt's signals blocked and
 * then notifies once; channel clicks and drags are left to QSlider and come back through OnAction
 * and OnThumbReleased. A key release, the end of a drag and the end of paging each close with
 * TB_ENDTRACK.
 */
#include "platform/qt_trackbar.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>

#include "platform/qt_dialog.h"

namespace platform {
namespace {

// Qt reports wheel turns in eighths of a degree, and a usual notch is 15 degrees.
constexpr int kWheelStep = 120;

bool IsTrackbarKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

}  // namespace

QtTrackbar::QtTrackbar(QtDialog* dialog, bool vertical)
    : QSlider(vertical ? Qt::Vertical : Qt::Horizontal, dialog), dialog_(dialog) {
  // Qt puts a vertical slider's minimum at the bottom; a trackbar has it at the top.
  setInvertedAppearance(vertical);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] { OnThumbReleased(); });
}

// The blocker holds back the slider's signals until the function returns, so neither the dialog
// nor OnAction hears of this move.
void QtTrackbar::SetPositionQuietly(int position) {
  const QSignalBlocker blocker(this);
  setValue(position);
}

// Does nothing while the dialog does not list this control. The message carries the widget pointer
// in lParam, as Windows passes the control's handle.
void QtTrackbar::Notify(uint16_t code) {
  ToolkitCallback callback;
  const QtDialog::Control* control = dialog_->Find(this);
  if (!control) return;
  // Only the two thumb codes carry a position. It is sliderPosition because Qt emits
  // actionTriggered after moving that but before updating value.
  const bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  dialog_->Deliver(orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL,
                   MakeWParam(code, thumb ? static_cast<uint32_t>(sliderPosition()) : 0),
                   reinterpret_cast<intptr_t>(static_cast<QWidget*>(this)));
}

// With a range of 0 to 100, a page of 10 from 95 aims at 105, lands on 100 and notifies; another
// page from 100 is silent.
void QtTrackbar::Step(int target, uint16_t code) {
  const int position = std::clamp(target, minimum(), maximum());
  if (position == sliderPosition()) return;
  SetPositionQuietly(position);
  Notify(code);
}

void QtTrackbar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      Step(sliderPosition() - singleStep(), TB_LINEUP);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      Step(sliderPosition() + singleStep(), TB_LINEDOWN);
      break;
    case Qt::Key_PageUp:
      Step(sliderPosition() - pageStep(), TB_PAGEUP);
      break;
    case Qt::Key_PageDown:
      Step(sliderPosition() + pageStep(), TB_PAGEDOWN);
      break;
    case Qt::Key_Home:
      Step(minimum(), TB_TOP);
      break;
    case Qt::Key_End:
      Step(maximum(), TB_BOTTOM);
      break;
    default:
      // An ignored key travels on to the parent widget, so the dialog can still use it.
      event->ignore();
      return;
  }
  event->accept();
}

void QtTrackbar::keyReleaseEvent(QKeyEvent* event) {
  if (!IsTrackbarKey(event->key())) {
    event->ignore();
    return;
  }
  event->accept();
  // A held key can produce repeated releases; only the real one ends the tracking.
  if (!event->isAutoRepeat()) Notify(TB_ENDTRACK);
}

void QtTrackbar::wheelEvent(QWheelEvent* event) {
  event->accept();
  // A line, with its own code, for each whole notch: the procedure counts lines, not positions.
  // Turning away from the person moves toward the minimum.
  wheelTurned_ += event->angleDelta().y();
  // A turn of 300 gives two lines and keeps 60 for the next event. Whole notches are used up even
  // when the thumb is already at the end.
  for (; wheelTurned_ >= kWheelStep; wheelTurned_ -= kWheelStep) Step(sliderPosition() - singleStep(), TB_LINEUP);
  for (; wheelTurned_ <= -kWheelStep; wheelTurned_ += kWheelStep) Step(sliderPosition() + singleStep(), TB_LINEDOWN);
}

void QtTrackbar::OnAction(int action) {
  switch (action) {
    case SliderPageStepAdd:
      // Remembers that this press pages, so that the button's release sends the end code once,
      // however often the page repeats.
      paging_ = true;
      Notify(TB_PAGEDOWN);
      break;
    case SliderPageStepSub:
      paging_ = true;
      Notify(TB_PAGEUP);
      break;
    case SliderMove:
      if (isSliderDown()) Notify(TB_THUMBTRACK);
      break;
    default:
      break;
  }
}

void QtTrackbar::OnThumbReleased() {
  // The final position goes out before the end code, so the dialog has it when tracking closes.
  Notify(TB_THUMBPOSITION);
  Notify(TB_ENDTRACK);
}

void QtTrackbar::mouseReleaseEvent(QMouseEvent* event) {
  // The base class goes first, since it stops the repeated paging and reports a released thumb. A
  // drag leaves paging_ false and so gets no second end code.
  QSlider::mouseReleaseEvent(event);
  if (paging_) {
    paging_ = false;
    Notify(TB_ENDTRACK);
  }
}

}  // namespace platform
