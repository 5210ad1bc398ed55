/*
 * Steps a number by one with two arrow buttons, or with the Up and Down keys of its buddy when
 * UDS_ARROWKEYS is set. With UDS_SETBUDDYINT and a QLineEdit as buddy, the text and position_ are
 * kept together: Position reads the text in and SetPosition writes it out. Step does both, so it
 * starts from what the person typed.
 */
#include "platform/qt_up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "platform/dialog_template.h"

namespace platform {

QtUpDown::QtUpDown(QWidget* parent, uint32_t style)
    : QWidget(parent), style_(style), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* arrow : {up_, down_}) {
    // A click on an arrow leaves the keyboard focus where it was, for instance in the buddy.
    arrow->setFocusPolicy(Qt::NoFocus);
    // A held arrow keeps emitting clicked, so it keeps stepping.
    arrow->setAutoRepeat(true);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { Step(true); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(false); });
}

void QtUpDown::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  // The lower arrow takes the odd pixel: a height of 23 splits into 11 and 12.
  down_->setGeometry(0, half, width(), height() - half);
}

void QtUpDown::SetBuddy(QWidget* buddy) {
  if (buddy_) buddy_->removeEventFilter(this);
  buddy_ = buddy;
  if (buddy_ && (style_ & UDS_ARROWKEYS)) buddy_->installEventFilter(this);
}

void QtUpDown::SetRange(int32_t lower, int32_t upper) {
  lower_ = lower;
  upper_ = upper;
}

int32_t QtUpDown::SetPosition(int32_t position) {
  const int32_t former = position_;
  // std::clamp needs its bounds in order, and lower_ may be above upper_, hence the min and max.
  position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
  WriteBuddy();
  return former;
}

int32_t QtUpDown::Position(bool* error) {
  *error = false;
  auto* edit = qobject_cast<QLineEdit*>(buddy_);
  if (!(style_ & UDS_SETBUDDYINT) || !edit) return position_;
  bool ok = false;
  const int32_t value = edit->text().trimmed().toInt(&ok);
  // Text outside the range counts as an error just like text that is no number, and the last good
  // position stays.
  if (ok && value >= std::min(lower_, upper_) && value <= std::max(lower_, upper_))
    position_ = value;
  else
    *error = true;
  return position_;
}

void QtUpDown::Step(bool up) {
  bool error = false;
  // Called to take in the typed text. An error is ignored, and the step then starts from the last
  // good position.
  Position(&error);
  const int32_t toward = up ? upper_ : lower_;
  // The direction comes from the end aimed at: with lower 100 and upper 0, up from 50 gives 49. At
  // the end nothing happens.
  if (position_ != toward) SetPosition(position_ + (toward > position_ ? 1 : -1));
}

void QtUpDown::WriteBuddy() {
  auto* edit = qobject_cast<QLineEdit*>(buddy_);
  if ((style_ & UDS_SETBUDDYINT) && edit) edit->setText(QString::number(position_));
}

bool QtUpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up);
      // The key is used up here, so the buddy does not handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace platform
