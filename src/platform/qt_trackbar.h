#pragma once
// A trackbar: a slider that gives its dialog the scroll codes of a Windows trackbar for every key,
// wheel turn, click in its channel and drag of its thumb. "Up" always moves toward the minimum,
// which lies at the left, or at the top of a vertical one.
#include <QSlider>

namespace platform {

class QtDialog;

class QtTrackbar final : public QSlider {
 public:
  QtTrackbar(QtDialog* dialog, bool vertical);

  // Moves the thumb without telling the dialog.
  void SetPositionQuietly(int position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void OnAction(int action);
  void OnThumbReleased();
  void Notify(uint16_t code);
  // Moves to target (kept in the range) with the code; nothing when the thumb is at that end already.
  void Step(int target, uint16_t code);

  QtDialog* dialog_;
  bool paging_ = false;  // the mouse button went down in the channel
  int wheelTurned_ = 0;  // less than a notch, kept for the next turn
};

}  // namespace platform
