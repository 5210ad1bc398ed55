#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

#include "platform/key_map.h"
#include "platform/qt_frame_window.h"
#include "platform/window_message.h"

namespace platform {
namespace {

// X and Wayland give the key's code, which is the input-event number plus 8; the offscreen
// platform carries whatever a synthesised event was given, in the same numbering.
bool PlatformGivesEvdevScanCodes() {
  static const bool gives = [] {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland")) ||
           name == QLatin1String("offscreen");
  }();
  return gives;
}

constexpr quint32 kEvdevScanCodeOffset = 8;

uint8_t KeyCodeOf(const QKeyEvent* event) {
  if (PlatformGivesEvdevScanCodes() && event->nativeScanCode() > kEvdevScanCodeOffset) {
    if (const uint8_t code = KeyCodeFromEvdev(event->nativeScanCode() - kEvdevScanCodeOffset)) return code;
  }
  return KeyCodeFromToolkitKey(event->key(), event->modifiers() & Qt::KeypadModifier, event->nativeVirtualKey());
}

// The lParam of a typed character: repeat count 1, scan code, extended-key bit, previous state.
intptr_t CharParam(uint8_t code, bool autoRepeat) {
  uint32_t param = 1 | (uint32_t{code & 0x7Fu} << 16);
  if (code & 0x80) param |= 1u << 24;
  if (autoRepeat) param |= 1u << 30;
  return static_cast<intptr_t>(param);
}

int ButtonIndex(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return -1;
  }
}

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

QtClientView::QtClientView(QtFrameWindow* frame) : QWidget(frame), frame_(frame) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

PictureFit QtClientView::Fit() const {
  return FitPicture(frame_->Front().width(), frame_->Front().height(), width(), height());
}

void QtClientView::RepaintPicture(const RECT& picture) {
  const QRect r = ToQRect(PictureToView(Fit(), picture));
  requested_ += r;
  // At once, while the picture just copied is still in the processor's cache; a repaint left to
  // the next frame's events would read all of it from memory again.
  repaint(r);
}

void QtClientView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const PictureFit fit = Fit();
  const QRect target = ToQRect(fit.target);
  const QRect area = event->rect();
  if (!target.contains(area)) {
    const QRegion bars = QRegion(area) - QRegion(target);
    for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
  }
  const RECT picture = ViewToPicture(fit, ToRect(area & target));
  if (!IsRectEmpty(picture)) {
    const QImage& front = frame_->Front();
    if (target.size() == front.size()) {
      painter.drawImage(target.topLeft() + QPoint(picture.left, picture.top), front, ToQRect(picture));
    } else {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(ToQRect(PictureToView(fit, picture)), front, ToQRect(picture));
    }
  }
  // What the window system asked for on its own (shown, uncovered, resized) goes to the game.
  const QRegion system = event->region() - requested_;
  requested_ = QRegion();
  if (!system.isEmpty()) frame_->Invalidate(ViewToPicture(fit, ToRect(system.boundingRect())));
}

void QtClientView::keyPressEvent(QKeyEvent* event) {
  const uint8_t code = KeyCodeOf(event);
  // An accelerator's key belongs to its command: Alt+Enter must not also read as Enter in the game.
  if (TranslateAccelerator(frame_, event, code)) return;
  InputCapture& input = frame_->Input();
  if (code && !event->isAutoRepeat()) {
    input.keys[code] = kKeyDown;
    input.keysLatched[code] = kKeyDown;
  }
  // With Alt held Windows sends a system character, which the game does not read.
  if (event->modifiers() & Qt::AltModifier) return;
  const QString text = event->text();
  for (qsizetype i = 0; i < text.size(); ++i)
    PostWindowMessage({frame_->Handle(), WM_CHAR, text.at(i).unicode(), CharParam(code, event->isAutoRepeat())});
}

void QtClientView::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  if (const uint8_t code = KeyCodeOf(event)) frame_->Input().keys[code] = 0;
}

void QtClientView::TrackPointer(const QPointF& position) {
  const QPoint view(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
  InputCapture& input = frame_->Input();
  if (frame_->pointer.x >= 0 || frame_->pointer.y >= 0) {
    input.dx += view.x() - lastView_.x();
    input.dy += view.y() - lastView_.y();
  }
  lastView_ = view;
  frame_->pointer = ViewToPicture(Fit(), POINT{view.x(), view.y()});
}

void QtClientView::SetButton(Qt::MouseButton button, bool down) {
  const int index = ButtonIndex(button);
  if (index < 0) return;
  InputCapture& input = frame_->Input();
  input.buttons[index] = down ? kKeyDown : 0;
  if (down) input.buttonsLatched[index] = kKeyDown;
}

void QtClientView::mousePressEvent(QMouseEvent* event) {
  TrackPointer(event->position());
  SetButton(event->button(), true);
}

void QtClientView::mouseReleaseEvent(QMouseEvent* event) {
  TrackPointer(event->position());
  SetButton(event->button(), false);
}

void QtClientView::mouseMoveEvent(QMouseEvent* event) {
  TrackPointer(event->position());
  PostWindowMessage({frame_->Handle(), WM_MOUSEMOVE, 0, MakeLParam(frame_->pointer.x, frame_->pointer.y)});
}

void QtClientView::wheelEvent(QWheelEvent* event) { frame_->Input().dz += event->angleDelta().y(); }

void QtClientView::enterEvent(QEnterEvent* event) {
  TrackPointer(event->position());
  PostWindowMessage({frame_->Handle(), WM_SETCURSOR, reinterpret_cast<uintptr_t>(frame_->Handle()),
                     MakeLParam(HTCLIENT, static_cast<int32_t>(WM_MOUSEMOVE))});
}

void QtClientView::leaveEvent(QEvent*) {
  // While a button is held the window keeps the pointer and still sees where it goes.
  if (QGuiApplication::mouseButtons() == Qt::NoButton) frame_->pointer = {-1, -1};
}

}  // namespace platform
