/*
 * Builds Qt events by hand and delivers them with sendEvent, so the receiving widget has handled
 * an input before the call returns. Keys, pointer, wheel and leave events go to the frame's client
 * view, while activation and closing go to the frame itself. What has to happen while a test is
 * blocked, as in a modal box, is put on timers and so needs a running event loop. The application
 * object must exist first, which ShowActive sees to.
 */
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include "platform/application.h"
#include "platform/frame_window.h"

namespace testing_support {
namespace {

QWidget* Frame(platform::WindowHandle window) { return static_cast<QWidget*>(window); }

// The frame's child that is not its menu bar.
QWidget* View(platform::WindowHandle window) {
  // A deeper search would also return widgets nested inside the menu bar, which the cast below
  // does not filter out.
  for (QWidget* child : Frame(window)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!qobject_cast<QMenuBar*>(child)) return child;
  // A frame without such a child is its own view.
  return Frame(window);
}

// X numbers keys 8 higher than the kernel's input events: key 30 there is 38 here.
constexpr quint32 kEvdevToXKeyCode = 8;

void SendKey(platform::WindowHandle window, QEvent::Type type, uint32_t evdevCode, char16_t text) {
  // The Qt key is left 0, so a receiver can tell the key only by the native scan code. A text of 0
  // becomes an empty string, not a string holding a NUL.
  QKeyEvent event(type, 0, Qt::NoModifier, evdevCode + kEvdevToXKeyCode, 0, 0,
                  text ? QString(QChar(text)) : QString());
  QApplication::sendEvent(View(window), &event);
}

Qt::MouseButton QtButton(Button button) {
  switch (button) {
    case Button::kLeft: return Qt::LeftButton;
    case Button::kRight: return Qt::RightButton;
    default: return Qt::MiddleButton;
  }
}

// Qt's held buttons describe the state after the event: a press includes its own button, a release
// no longer does.
void SendMouse(platform::WindowHandle window, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               int32_t x, int32_t y) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, View(window)->mapToGlobal(local), button, held, Qt::NoModifier);
  QApplication::sendEvent(View(window), &event);
}

// Lives as long as the application object, which is never deleted either.
QWidget* OtherWindow() {
  // Made at the first call, because a QWidget cannot be constructed before the application object.
  static QWidget* other = [] {
    auto* widget = new QWidget;
    widget->resize(10, 10);
    return widget;
  }();
  return other;
}

}  // namespace

void ShowActive(platform::WindowHandle window) {
  platform::EnsureGuiApplication();
  platform::ShowFrameWindow(window);
  // Showing may activate a window later, when the platform's own events come in.
  QCoreApplication::processEvents();
  // Comes after the waiting events, so that an activation among them does not have the last word.
  Activate(window);
}

void Deactivate(platform::WindowHandle) {
  OtherWindow()->show();
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(OtherWindow());
}

void Activate(platform::WindowHandle window) { QApplication::setActiveWindow(Frame(window)); }

void SetApplicationActive(bool active) {
  // Emits the signal alone: code connected to it reacts, but QGuiApplication::applicationState()
  // keeps its value.
  emit qApp->applicationStateChanged(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
}

void ActivateApplicationLater(int32_t ms) {
  QTimer::singleShot(ms, qApp, [] { SetApplicationActive(true); });
}

// Looks for a modal widget every 20 ms. The limit runs from this call, not from the box's
// appearance: with ms 3000, a box without the button that opens after 3500 ms is closed at the
// first look. texts must outlive the timer.
void PressModalButtonLater(std::u16string press, std::vector<std::u16string>* texts, int32_t ms) {
  auto* timer = new QTimer(qApp);
  auto* elapsed = new QElapsedTimer;
  elapsed->start();
  QObject::connect(timer, &QTimer::timeout, [=] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // Each look starts afresh, so the list holds the buttons of the last look and not repeats.
    texts->clear();
    QAbstractButton* wanted = nullptr;
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
      texts->push_back(button->text().toStdU16String());
      if (button->text().toStdU16String() == press) wanted = button;
    }
    if (!wanted && elapsed->elapsed() < ms) return;
    // The timer stops before the click, since a click may open another box whose event loop would
    // tick this timer again after elapsed is gone. deleteLater is needed because the timer is
    // still emitting its signal.
    timer->stop();
    timer->deleteLater();
    delete elapsed;
    if (wanted) wanted->click();
    else modal->close();
  });
  timer->start(20);
}

void PressKey(platform::WindowHandle window, uint32_t evdevCode, char16_t text) {
  SendKey(window, QEvent::KeyPress, evdevCode, text);
}

void ReleaseKey(platform::WindowHandle window, uint32_t evdevCode) {
  SendKey(window, QEvent::KeyRelease, evdevCode, 0);
}

void PressButton(platform::WindowHandle window, Button button, int32_t x, int32_t y) {
  SendMouse(window, QEvent::MouseButtonPress, QtButton(button), QtButton(button), x, y);
}

void ReleaseButton(platform::WindowHandle window, Button button, int32_t x, int32_t y) {
  SendMouse(window, QEvent::MouseButtonRelease, QtButton(button), Qt::NoButton, x, y);
}

void MovePointer(platform::WindowHandle window, int32_t x, int32_t y) {
  SendMouse(window, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, x, y);
}

void TurnWheel(platform::WindowHandle window, int32_t delta) {
  const QPointF local(1, 1);
  // The delta is Qt's angle in eighths of a degree, so 120 is one notch of a common wheel.
  QWheelEvent event(local, View(window)->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View(window), &event);
}

void LeaveWindow(platform::WindowHandle window) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(View(window), &event);
}

void Expose(platform::WindowHandle window) {
  // update() only schedules the painting; the event loop then carries it out.
  View(window)->update();
  QCoreApplication::processEvents();
}

void RequestClose(platform::WindowHandle window) {
  QCloseEvent event;
  QApplication::sendEvent(Frame(window), &event);
}

void ProcessEvents() { QCoreApplication::processEvents(); }

bool WaitForWindowSystem(const std::function<bool()>& done, int32_t ms) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds succeeds even with ms 0,
  // and the last events delivered still count.
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

bool OnXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool SaveScreenshot(const char* path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->grabWindow(0).save(QString::fromUtf8(path), "PNG");
}

int32_t ViewWidth(platform::WindowHandle window) { return View(window)->width(); }
int32_t ViewHeight(platform::WindowHandle window) { return View(window)->height(); }

}  // namespace testing_support
