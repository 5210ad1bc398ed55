#pragma once
// The Qt side of the frame window. Its handlers only record: window messages go on the queue,
// keys and buttons into the input state; nothing of the engine runs inside them.
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "platform/input_devices.h"
#include "platform/menu_bar.h"
#include "platform/pixel_geometry.h"

class QAction;
class QKeyEvent;
class QMenuBar;

namespace platform {

class QtFrameWindow;

// What the window's keyboard and mouse hold between two reads.
struct InputCapture {
  uint8_t keys[kKeyboardCodeCount] = {};
  uint8_t keysLatched[kKeyboardCodeCount] = {};  // pressed since the last read
  uint8_t buttons[kMouseButtonCount] = {};
  uint8_t buttonsLatched[kMouseButtonCount] = {};
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t dz = 0;

  void ReleaseAll();
};

// The client area: shows the front image and takes the keyboard and the mouse.
class QtClientView final : public QWidget {
 public:
  explicit QtClientView(QtFrameWindow* frame);

  // Repaints at once the view pixels that show a picture rectangle.
  void RepaintPicture(const RECT& picture);
  PictureFit Fit() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void TrackPointer(const QPointF& position);
  void SetButton(Qt::MouseButton button, bool down);

  QtFrameWindow* frame_;
  QRegion requested_;  // repaints the engine asked for, which the window system did not
  QPoint lastView_;
};

class QtFrameWindow final : public QWidget {
 public:
  QtFrameWindow(const QString& title, const RECT& clientRect);
  ~QtFrameWindow() override;

  // The live frame window behind a handle, or nullptr.
  static QtFrameWindow* FromHandle(WindowHandle window);
  WindowHandle Handle() { return static_cast<QWidget*>(this); }

  QImage& Front() { return front_; }
  QtClientView* View() { return view_; }
  QMenuBar* MenuBar() { return menuBar_; }
  InputCapture& Input() { return input_; }
  std::map<std::u16string, void*>& Props() { return props_; }

  bool MenuShown() const { return menuShown_; }
  void ShowMenu(bool shown);
  // The menu bar's items by command, and the accelerator table.
  std::map<uint32_t, QAction*>& MenuActions() { return menuActions_; }
  std::vector<Accelerator>& Accelerators() { return accelerators_; }
  // After the bar's contents changed: the client area keeps its place on the desktop.
  void MenuContentsChanged();
  void SetFullScreen(bool full, int32_t screenIndex);
  bool FullScreen() const { return fullScreen_; }

  // Adds a part of the client area that the window system wants painted; posts WM_PAINT once.
  void Invalidate(const RECT& picture);
  RECT TakeInvalid();

  POINT pointer{-1, -1};  // client pixels

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  void RestoreWindowedGeometry();
  void Post(uint32_t message, uintptr_t wParam, intptr_t lParam);
  void OnApplicationState(Qt::ApplicationState state);

  QImage front_;
  QMenuBar* menuBar_;
  QtClientView* view_;
  InputCapture input_;
  std::map<std::u16string, void*> props_;
  std::map<uint32_t, QAction*> menuActions_;
  std::vector<Accelerator> accelerators_;
  RECT invalid_;
  QRect windowedGeometry_;  // where the window was before full screen
  bool restorePending_ = false;
  bool paintPosted_ = false;
  bool menuShown_ = true;
  bool fullScreen_ = false;
  bool applicationActive_ = true;
};

// TranslateAccelerator for a key going down: true when the key is an accelerator of the window
// (its WM_COMMAND is then on the queue unless a greyed item dropped it), so that it types nothing.
bool TranslateAccelerator(QtFrameWindow* frame, const QKeyEvent* event, uint8_t code);

}  // namespace platform
