#pragma once
// An up-down control: two arrows that step a position within a range and, with UDS_SETBUDDYINT,
// write it into its buddy (the control in front of it in the template) as a plain decimal number.
#include <QWidget>

class QToolButton;

namespace platform {

class QtUpDown final : public QWidget {
 public:
  QtUpDown(QWidget* parent, uint32_t style);

  void SetBuddy(QWidget* buddy);
  // The range as Windows keeps it: lower is the bottom arrow's end, and may be above upper.
  void SetRange(int32_t lower, int32_t upper);
  // Kept within the range; returns the former position.
  int32_t SetPosition(int32_t position);
  // With a buddy number, the buddy's text is read first; *error is set when it holds no number.
  int32_t Position(bool* error);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One step toward upper (up) or lower.
  void Step(bool up);
  void WriteBuddy();

  uint32_t style_;
  QToolButton* up_;
  QToolButton* down_;
  QWidget* buddy_ = nullptr;
  int32_t lower_ = 100;  // the range of a new Windows up-down: its up arrow counts down
  int32_t upper_ = 0;
  int32_t position_ = 0;
};

}  // namespace platform
