/*
 * Implements the frame window, a Qt window with a menu bar and a client view that shows a front
 * image, which the engine drives through opaque handles. Qt events become posted window messages,
 * so the engine handles them later, outside the Qt handler. Functions that take a handle look it
 * up among the live windows, and a stale one does nothing or yields a fallback value. Painting
 * runs two ways: Invalidate gathers an area and posts WM_PAINT, which BeginPaint takes, while
 * CopyToWindow and FillWindow write the front image and repaint the view at once.
 */
#include "platform/qt_frame_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <set>

#include "platform/frame_window.h"
#include "platform/qt_text.h"
#include "platform/window_message.h"

namespace platform {
namespace {

std::set<QtFrameWindow*>& LiveWindows() {
  static std::set<QtFrameWindow*> windows;
  return windows;
}

}  // namespace

// Drops latched presses and unread motion as well as held keys, so nothing from before the release
// reaches the next read.
void InputCapture::ReleaseAll() { *this = InputCapture{}; }

QtFrameWindow::QtFrameWindow(const QString& title, const RECT& clientRect)
    : front_(clientRect.right - clientRect.left, clientRect.bottom - clientRect.top, QImage::Format_RGB32),
      menuBar_(new QMenuBar(this)),
      view_(new QtClientView(this)) {
  LiveWindows().insert(this);
  setWindowTitle(title);
  front_.fill(Qt::black);
  menuBar_->setNativeMenuBar(false);
  LayOut();
  // The bar adds its height above the client area, so the window starts that much higher: a client
  // top of 100 with a bar of 22 gives y 78.
  move(clientRect.left, clientRect.top - menuBar_->sizeHint().height());
  view_->setFocus();
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                   [this](Qt::ApplicationState state) { OnApplicationState(state); });
}

QtFrameWindow::~QtFrameWindow() {
  LiveWindows().erase(this);
  DiscardWindowMessages(Handle());
}

QtFrameWindow* QtFrameWindow::FromHandle(WindowHandle window) {
  // Compares addresses without following the given handle, so one to a deleted window can be
  // passed in.
  for (QtFrameWindow* frame : LiveWindows())
    if (frame->Handle() == window) return frame;
  return nullptr;
}

void QtFrameWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  PostWindowMessage({Handle(), message, wParam, lParam});
}

void QtFrameWindow::LayOut() {
  const int menuHeight = menuShown_ ? menuBar_->sizeHint().height() : 0;
  menuBar_->setVisible(menuShown_);
  if (fullScreen_) {
    // Over the picture, so that showing it neither moves nor rescales anything.
    view_->setGeometry(rect());
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    menuBar_->raise();
    return;
  }
  // Windowed, the view has the exact size of the front image and the window cannot be resized: 640
  // by 480 with a bar of 22 gives 640 by 502.
  menuBar_->setGeometry(0, 0, front_.width(), menuHeight);
  view_->setGeometry(0, menuHeight, front_.width(), front_.height());
  setFixedSize(front_.width(), front_.height() + menuHeight);
}

void QtFrameWindow::ShowMenu(bool shown) {
  if (menuShown_ == shown) return;
  menuShown_ = shown;
  LayOut();
}

void QtFrameWindow::MenuContentsChanged() {
  const int oldClientTop = view_->y();
  LayOut();
  // If the bar grows from 22 to 44, the view drops by 22 inside the window, so the window moves up
  // by 22. In full screen the view does not depend on the bar.
  if (!fullScreen_) move(x(), y() + oldClientTop - view_->y());
}

void QtFrameWindow::SetFullScreen(bool full, int32_t screenIndex) {
  if (full == fullScreen_) return;
  fullScreen_ = full;
  if (full) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screenIndex >= 0 && screenIndex < screens.size()) {
      winId();  // the native window must exist to be moved to a screen
      windowHandle()->setScreen(screens[screenIndex]);
    }
    // Kept before showFullScreen() changes it. The fixed size set by LayOut must then be lifted,
    // or it would hold the window at its old size.
    windowedGeometry_ = geometry();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
    LayOut();
  } else {
    // Set before showNormal(), which may bring a state change event at once. The first call of
    // RestoreWindowedGeometry that finds the window out of full screen does the move and clears
    // the flag.
    restorePending_ = true;
    showNormal();
    LayOut();
    RestoreWindowedGeometry();
  }
}

// The place and size from before the switch, which the window system does not keep for us; once
// the window manager has taken the window out of full screen, so that it does not undo them.
void QtFrameWindow::RestoreWindowedGeometry() {
  if (!restorePending_ || fullScreen_ || (windowState() & Qt::WindowFullScreen)) return;
  restorePending_ = false;
  setGeometry(windowedGeometry_);
}

void QtFrameWindow::Invalidate(const RECT& picture) {
  const RECT r = IntersectRects(picture, {0, 0, front_.width(), front_.height()});
  if (IsRectEmpty(r)) return;
  // Parts are gathered into one rectangle until TakeInvalid: squares from 0 to 10 and from 50 to
  // 60 become one from 0 to 60, and the WM_PAINT already posted covers both.
  invalid_ = UnionRects(invalid_, r);
  if (!paintPosted_) {
    paintPosted_ = true;
    Post(WM_PAINT, 0, 0);
  }
}

RECT QtFrameWindow::TakeInvalid() {
  const RECT r = invalid_;
  invalid_ = {};
  // Until this is cleared no further WM_PAINT is posted, so a window procedure has to reach
  // BeginPaint for it, itself or through DefaultWindowProc.
  paintPosted_ = false;
  return r;
}

void QtFrameWindow::closeEvent(QCloseEvent* event) {
  // Closing is the game's decision: the window procedure gets the request and nothing closes here.
  event->ignore();
  Post(WM_CLOSE, 0, 0);
}

void QtFrameWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) RestoreWindowedGeometry();
  if (event->type() == QEvent::ActivationChange) {
    const bool active = isActiveWindow();
    // Keys let go while another window has the focus send no release here, and would otherwise
    // stay held.
    if (!active) input_.ReleaseAll();
    Post(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
  }
  QWidget::changeEvent(event);
}

void QtFrameWindow::OnApplicationState(Qt::ApplicationState state) {
  const bool active = state == Qt::ApplicationActive;
  // Inactive, hidden and suspended all count as not active, so going from one to another posts
  // nothing more.
  if (active == applicationActive_) return;
  applicationActive_ = active;
  if (!active) input_.ReleaseAll();
  Post(WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

void QtFrameWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fullScreen_) LayOut();
}

// The engine's interface.

WindowHandle CreateFrameWindow(std::u16string_view title, const RECT& clientRect) {
  // The window is made hidden and lives until DestroyFrameWindow deletes it. An empty rectangle,
  // or no Qt application yet, gives nullptr.
  if (!QCoreApplication::instance() || IsRectEmpty(clientRect)) return nullptr;
  return (new QtFrameWindow(ToQString(title), clientRect))->Handle();
}

void DestroyFrameWindow(WindowHandle window) { delete QtFrameWindow::FromHandle(window); }

bool IsFrameWindow(WindowHandle window) { return QtFrameWindow::FromHandle(window) != nullptr; }

void ShowFrameWindow(WindowHandle window) {
  if (QtFrameWindow* frame = QtFrameWindow::FromHandle(window)) {
    frame->show();
    frame->activateWindow();
  }
}

RECT GetFrameWindowRect(WindowHandle window) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  if (!frame) return {};
  const QRect r = frame->frameGeometry();
  // The ends of a RECT are exclusive while QRect::right() is inclusive: left 100 and width 640
  // must give 740, where right() says 739.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void SetWindowProp(WindowHandle window, std::u16string_view name, void* value) {
  if (QtFrameWindow* frame = QtFrameWindow::FromHandle(window)) frame->Props()[std::u16string(name)] = value;
}

void* GetWindowProp(WindowHandle window, std::u16string_view name) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  if (!frame) return nullptr;
  const auto it = frame->Props().find(std::u16string(name));
  return it == frame->Props().end() ? nullptr : it->second;
}

void* RemoveWindowProp(WindowHandle window, std::u16string_view name) {
  void* value = GetWindowProp(window, name);
  if (QtFrameWindow* frame = QtFrameWindow::FromHandle(window)) frame->Props().erase(std::u16string(name));
  return value;
}

RECT BeginPaint(WindowHandle window) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  return frame ? frame->TakeInvalid() : RECT{};
}

void CopyToWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* topLeft,
                  intptr_t pitch) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  if (!frame || !topLeft) return;
  QImage& front = frame->Front();
  const RECT r = IntersectRects({x, y, x + width, y + height}, {0, 0, front.width(), front.height()});
  if (IsRectEmpty(r)) return;
  const size_t rowBytes = static_cast<size_t>(r.right - r.left) * 4;
  // Skips the clipped part of the source: with x at -10 the copy starts 40 bytes into a row, at 4
  // bytes a pixel.
  const uint8_t* source = topLeft + (r.top - y) * pitch + static_cast<intptr_t>(r.left - x) * 4;
  for (int32_t row = r.top; row < r.bottom; ++row, source += pitch)
    std::memcpy(front.scanLine(row) + static_cast<size_t>(r.left) * 4, source, rowBytes);
  frame->View()->RepaintPicture(r);
}

void FillWindow(WindowHandle window, uint32_t colour) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  if (!frame) return;
  frame->Front().fill(QColor::fromRgb(colour & 0xFFFFFF));
  frame->View()->RepaintPicture({0, 0, frame->Front().width(), frame->Front().height()});
}

uint32_t GetWindowPixel(WindowHandle window, int32_t x, int32_t y) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  if (!frame || !frame->Front().valid(x, y)) return 0;
  return frame->Front().pixel(x, y) & 0xFFFFFF;
}

void SetWindowFullScreen(WindowHandle window, bool full, int32_t screenIndex) {
  if (QtFrameWindow* frame = QtFrameWindow::FromHandle(window)) frame->SetFullScreen(full, screenIndex);
}

bool IsWindowFullScreen(WindowHandle window) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  return frame && frame->FullScreen();
}

MenuHandle GetWindowMenuBar(WindowHandle window) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  return frame ? frame->MenuBar() : nullptr;
}

void SetWindowMenu(WindowHandle window, MenuHandle menu) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  // Null hides the bar and the window's own bar shows it; another menu is ignored. While it is
  // hidden GetWindowMenu returns null, but GetWindowMenuBar still returns the bar.
  if (frame && (menu == nullptr || menu == frame->MenuBar())) frame->ShowMenu(menu != nullptr);
}

MenuHandle GetWindowMenu(WindowHandle window) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  return frame && frame->MenuShown() ? frame->MenuBar() : nullptr;
}

CursorHandle ArrowCursor() {
  // Just the address matters, as a non-null token: SetClientCursor shows the arrow for any
  // non-null cursor and hides the pointer for null.
  static const int arrow = 0;
  return &arrow;
}

void SetClientCursor(WindowHandle window, CursorHandle cursor) {
  if (QtFrameWindow* frame = QtFrameWindow::FromHandle(window))
    frame->View()->setCursor(cursor ? Qt::ArrowCursor : Qt::BlankCursor);
}

POINT GetClientCursorPos(WindowHandle window) {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(window);
  return frame ? frame->pointer : POINT{-1, -1};
}

// WM_CLOSE falls to the default branch, so a close request that the window procedure passes on
// here leaves the window open.
intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t, intptr_t) {
  switch (message) {
    case WM_SETCURSOR:
      SetClientCursor(window, ArrowCursor());
      return 1;
    case WM_PAINT:
      // The window shows its front image by itself; taking the area lets the next paint be asked for.
      BeginPaint(window);
      return 0;
    default:
      return 0;
  }
}

}  // namespace platform
