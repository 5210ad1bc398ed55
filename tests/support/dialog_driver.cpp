/*
 * Turns each gesture into Qt events that sendEvent delivers on the spot, so the control has
 * handled them by the time a call returns. A gesture finds its control through Item or Dialog,
 * which also activate the window, then builds on SendMouse, Click and SendKey in the order a real
 * press and release arrive. DialogScript plugs into the dialog policy and hands an opened dialog
 * to its next step, which calls these gestures.
 */
#include "support/dialog_driver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWheelEvent>

#include <utility>

#include "platform/dialog_host.h"
#include "platform/qt_text.h"

namespace testing_support {
namespace {

// The handle is the QWidget pointer itself, cast unchecked. Activation matters because setFocus in
// an inactive window is merely remembered for later.
QWidget* Dialog(platform::WindowHandle dialog) {
  auto* widget = static_cast<QWidget*>(dialog);
  if (!widget->isActiveWindow()) QApplication::setActiveWindow(widget);
  return widget;
}

QWidget* Item(platform::WindowHandle dialog, int32_t id) {
  Dialog(dialog);
  return static_cast<QWidget*>(platform::GetDlgItem(dialog, id));
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// What the toolkit does on a person's press before the widget sees it.
void FocusOnPress(QWidget* widget) {
  // An event sent straight to a widget skips this part of Qt's press handling. The mask also
  // matches wider policies: StrongFocus (11) & ClickFocus (2) is 2, but TabFocus (1) & 2 is 0.
  if ((widget->focusPolicy() & Qt::ClickFocus) && widget->isEnabled()) widget->setFocus(Qt::MouseFocusReason);
}

void Click(QWidget* widget, QPoint at) {
  FocusOnPress(widget);
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void SendKey(QWidget* receiver, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(receiver, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(receiver, &release);
}

int QtKey(DialogKey key) {
  switch (key) {
    case DialogKey::kEnter: return Qt::Key_Return;
    case DialogKey::kEscape: return Qt::Key_Escape;
    case DialogKey::kTab: return Qt::Key_Tab;
    case DialogKey::kLeft: return Qt::Key_Left;
    case DialogKey::kUp: return Qt::Key_Up;
    case DialogKey::kRight: return Qt::Key_Right;
    case DialogKey::kDown: return Qt::Key_Down;
    case DialogKey::kPageUp: return Qt::Key_PageUp;
    case DialogKey::kPageDown: return Qt::Key_PageDown;
    case DialogKey::kHome: return Qt::Key_Home;
    case DialogKey::kEnd: return Qt::Key_End;
  }
  return Qt::Key_unknown;
}

// Where the slider draws its thumb for a position, as QSlider lays out its style option.
QRect ThumbRect(const QSlider* slider, int position) {
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.subControls = QStyle::SC_None;
  option.activeSubControls = QStyle::SC_None;
  option.orientation = slider->orientation();
  option.maximum = slider->maximum();
  option.minimum = slider->minimum();
  option.tickPosition = slider->tickPosition();
  option.tickInterval = slider->tickInterval();
  // The style measures from the left or top, so a plain vertical slider needs true to put its
  // minimum at the bottom. A plain left-to-right one gives false != false, so false; right-to-left
  // layout or invertedAppearance flips it.
  option.upsideDown = slider->orientation() == Qt::Horizontal
                          ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
                          : !slider->invertedAppearance();
  option.sliderPosition = position;
  option.sliderValue = position;
  option.singleStep = slider->singleStep();
  option.pageStep = slider->pageStep();
  return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

}  // namespace

void ClickItem(platform::WindowHandle dialog, int32_t id) {
  QWidget* widget = Item(dialog, id);
  Click(widget, widget->rect().center());
}

void ClickListItem(platform::WindowHandle dialog, int32_t id, int32_t index) {
  auto* list = qobject_cast<QListWidget*>(Item(dialog, id));
  // Scrolled into view first, since the click goes to the viewport, at the line's place in
  // viewport coordinates.
  list->scrollToItem(list->item(index));
  FocusOnPress(list);
  Click(list->viewport(), list->visualItemRect(list->item(index)).center());
}

void DoubleClickListItem(platform::WindowHandle dialog, int32_t id, int32_t index) {
  ClickListItem(dialog, id, index);
  auto* list = qobject_cast<QListWidget*>(Item(dialog, id));
  // Measured again, as the first click may have scrolled the list. The double-click event stands
  // in for the second press.
  const QPoint at = list->visualItemRect(list->item(index)).center();
  SendMouse(list->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
  SendMouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void ClickUpDownArrow(platform::WindowHandle dialog, int32_t id, bool up) {
  for (QToolButton* arrow : Item(dialog, id)->findChildren<QToolButton*>())
    if (arrow->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow)) Click(arrow, arrow->rect().center());
}

// Sends the bare event instead of calling QWidget::close, so hiding the window is left to the
// dialog's own handling.
void CloseDialogBox(platform::WindowHandle dialog) {
  QCloseEvent event;
  QApplication::sendEvent(Dialog(dialog), &event);
}

void PressDialogKey(platform::WindowHandle dialog, DialogKey key) {
  QWidget* widget = Dialog(dialog);
  // Read after Dialog, because activation can change the focus. Focus in another window is passed
  // over and the dialog gets the key.
  QWidget* focus = QApplication::focusWidget();
  SendKey(focus && widget->isAncestorOf(focus) ? focus : widget, QtKey(key));
}

void TabTo(platform::WindowHandle dialog, int32_t id) { Item(dialog, id)->setFocus(Qt::TabFocusReason); }

void PressKeyOn(platform::WindowHandle dialog, int32_t id, DialogKey key) {
  TabTo(dialog, id);
  PressDialogKey(dialog, key);
}

void TypeText(platform::WindowHandle dialog, int32_t id, std::u16string_view text) {
  ClickItem(dialog, id);
  QWidget* edit = Item(dialog, id);
  // One press per UTF-16 unit, inserted through the event's text; a character outside the basic
  // plane takes two.
  for (char16_t unit : text) SendKey(edit, Qt::Key_unknown, QString(QChar(unit)));
}

void ClearEdit(platform::WindowHandle dialog, int32_t id) {
  ClickItem(dialog, id);
  auto* edit = qobject_cast<QLineEdit*>(Item(dialog, id));
  // The click may leave the cursor mid-text, and Backspace deletes what stands before it. From the
  // end, "abc" takes three presses; the edit must accept deletions, as the loop waits for empty
  // text.
  SendKey(edit, Qt::Key_End);
  while (!edit->text().isEmpty()) SendKey(edit, Qt::Key_Backspace);
}

void CommitInput(platform::WindowHandle dialog, int32_t id, std::u16string_view text) {
  ClickItem(dialog, id);
  QInputMethodEvent event;
  event.setCommitString(platform::ToQString(text));
  QApplication::sendEvent(Item(dialog, id), &event);
}

void ChooseDropDownLine(platform::WindowHandle dialog, int32_t id, int32_t index) {
  auto* combo = qobject_cast<QComboBox*>(Item(dialog, id));
  combo->setFocus(Qt::TabFocusReason);
  while (combo->currentIndex() < index) SendKey(combo, Qt::Key_Down);
  while (combo->currentIndex() > index) SendKey(combo, Qt::Key_Up);
}

void DragTrackbarThumb(platform::WindowHandle dialog, int32_t id, int32_t position) {
  auto* slider = qobject_cast<QSlider*>(Item(dialog, id));
  // Both ends are measured before the press, while the thumb is at rest.
  const QPoint from = ThumbRect(slider, slider->sliderPosition()).center();
  const QPoint to = ThumbRect(slider, position).center();
  FocusOnPress(slider);
  SendMouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton);
  SendMouse(slider, QEvent::MouseMove, to, Qt::LeftButton);
  SendMouse(slider, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void ClickTrackbarChannel(platform::WindowHandle dialog, int32_t id, bool beforeThumb) {
  auto* slider = qobject_cast<QSlider*>(Item(dialog, id));
  const QRect thumb = ThumbRect(slider, slider->sliderPosition());
  // Just clear of the thumb on either side: with top 40 and height 10, QRect::bottom() is 49, so
  // the clicks land at 38 and 51.
  QPoint at = thumb.center();
  if (slider->orientation() == Qt::Vertical)
    at.setY(beforeThumb ? thumb.top() - 2 : thumb.bottom() + 2);
  else
    at.setX(beforeThumb ? thumb.left() - 2 : thumb.right() + 2);
  Click(slider, at);
}

void TurnTrackbarWheel(platform::WindowHandle dialog, int32_t id, int32_t delta) {
  QWidget* slider = Item(dialog, id);
  const QPointF at = QPointF(slider->rect().center());
  QWheelEvent event(at, slider->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(slider, &event);
}

DialogScript::DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
  platform::SetDialogPolicy([this](platform::WindowHandle dialog) {
    // Counted before the step runs, so a dialog opened inside step 0 already finds index 1.
    const size_t index = static_cast<size_t>(opened_++);
    if (index < steps_.size()) steps_[index](dialog);
  });
}

// The policy holds this object's address, so it has to go before the steps do.
DialogScript::~DialogScript() { platform::SetDialogPolicy(nullptr); }

}  // namespace testing_support
