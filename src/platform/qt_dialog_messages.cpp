/*
 * Answers Windows control messages on the Qt widgets of a dialog, and reads and sets control
 * texts. SendControlMessage handles WM_SETFONT for any control, then goes by the control's kind to
 * a handler that unpacks wParam and lParam and acts on the widget. The casts there rely on the
 * kind having also decided which widget class was made. Button, combo and list changes run with
 * the widget's signals blocked, so that they do not come back to the dialog as if the user had
 * made them. Messages a handler does not know return 0.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

#include "platform/qt_dialog.h"
#include "platform/qt_text.h"
#include "platform/qt_trackbar.h"
#include "platform/qt_up_down.h"

namespace platform {
namespace {

// The text must end in a zero; a null pointer reads as an empty text.
QString TextParam(intptr_t lParam) {
  const auto* text = reinterpret_cast<const char16_t*>(lParam);
  return text ? ToQString(std::u16string_view(text)) : QString();
}

// Copies the text and its terminator to a caller's buffer big enough for it; returns its length.
intptr_t CopyText(const QString& text, intptr_t lParam) {
  auto* buffer = reinterpret_cast<char16_t*>(lParam);
  if (!buffer) return LB_ERR;
  std::memcpy(buffer, text.utf16(), static_cast<size_t>(text.size()) * sizeof(char16_t));
  buffer[text.size()] = u'\0';
  return text.size();
}

// The casts through int16_t restore the sign: a word of 0xFFFB becomes -5, not 65531.
int32_t LowShort(intptr_t value) { return static_cast<int16_t>(value & 0xFFFF); }
int32_t HighShort(intptr_t value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

// An index of the control's lines, or -1.
int32_t LineIndex(uintptr_t wParam, int count) {
  // Read as signed, a -1 passed in the unsigned wParam is negative again and fails the range
  // check.
  const auto index = static_cast<intptr_t>(wParam);
  return index >= 0 && index < count ? static_cast<int32_t>(index) : -1;
}

intptr_t SetCheck(QAbstractButton* button, uintptr_t state) {
  // An exclusive group refuses to uncheck its checked button; Windows lets the procedure do it.
  QButtonGroup* group = button->group();
  const bool exclusive = group && group->exclusive();
  // While the group is not exclusive, checking one button does not uncheck the others, so a caller
  // switching a radio group has to clear the old one itself.
  if (exclusive) group->setExclusive(false);
  {
    const QSignalBlocker blocker(button);
    button->setChecked(state == BST_CHECKED);
  }
  if (exclusive) group->setExclusive(true);
  return 0;
}

intptr_t ButtonMessage(QAbstractButton* button, uint32_t message, uintptr_t wParam) {
  switch (message) {
    case BM_GETCHECK:
      return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      return SetCheck(button, wParam);
    default:
      return 0;
  }
}

intptr_t ComboMessage(QComboBox* combo, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Clearing or selecting would otherwise emit the combo's change signals, while Windows sends no
  // notification for a selection made by message.
  const QSignalBlocker blocker(combo);
  switch (message) {
    case CB_ADDSTRING: {
      // Qt selects the first line added; a Windows list stays without a selection.
      const int selected = combo->currentIndex();
      combo->addItem(TextParam(lParam));
      combo->setCurrentIndex(selected);
      return combo->count() - 1;
    }
    case CB_RESETCONTENT:
      combo->clear();
      return 0;
    case CB_GETCOUNT:
      return combo->count();
    case CB_GETCURSEL:
      return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
    case CB_SETCURSEL: {
      // An index out of range becomes -1, which clears the selection and returns CB_ERR.
      const int32_t index = LineIndex(wParam, combo->count());
      combo->setCurrentIndex(index);
      return index < 0 ? CB_ERR : index;
    }
    case CB_GETLBTEXTLEN: {
      const int32_t index = LineIndex(wParam, combo->count());
      return index < 0 ? CB_ERR : combo->itemText(index).size();
    }
    case CB_GETLBTEXT: {
      const int32_t index = LineIndex(wParam, combo->count());
      return index < 0 ? CB_ERR : CopyText(combo->itemText(index), lParam);
    }
    case CB_FINDSTRINGEXACT: {
      // After the given line, round to the beginning; letters compared without regard to case.
      const QString text = TextParam(lParam);
      const int count = combo->count();
      const int32_t start = LineIndex(wParam, count);
      // With four lines and a start of 2 the order is 3, 0, 1, 2, the start itself last; a start
      // of -1 begins at 0. An empty list does not enter the loop, so there is no modulo by zero.
      for (int step = 1; step <= count; ++step) {
        const int index = (start + step + count) % count;
        if (combo->itemText(index).compare(text, Qt::CaseInsensitive) == 0) return index;
      }
      return CB_ERR;
    }
    default:
      return 0;
  }
}

intptr_t ListMessage(QListWidget* list, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Without this, LB_SETCURSEL and LB_RESETCONTENT could emit itemSelectionChanged, which
  // MakeListBox connects to LBN_SELCHANGE.
  const QSignalBlocker blocker(list);
  switch (message) {
    case LB_ADDSTRING:
      list->addItem(TextParam(lParam));
      return list->count() - 1;
    case LB_RESETCONTENT:
      list->clear();
      return 0;
    case LB_GETCOUNT:
      return list->count();
    case LB_GETCURSEL: {
      // Goes by the selection, not by the current row, as Qt can keep a current row with nothing
      // selected.
      const QList<QListWidgetItem*> selected = list->selectedItems();
      return selected.isEmpty() ? LB_ERR : list->row(selected.front());
    }
    case LB_SETCURSEL: {
      const int32_t index = LineIndex(wParam, list->count());
      if (index < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return LB_ERR;  // also for -1, which clears the selection
      }
      list->setCurrentRow(index);
      list->scrollToItem(list->item(index));
      return index;
    }
    case LB_GETTEXTLEN: {
      const int32_t index = LineIndex(wParam, list->count());
      return index < 0 ? LB_ERR : list->item(index)->text().size();
    }
    case LB_GETTEXT: {
      const int32_t index = LineIndex(wParam, list->count());
      return index < 0 ? LB_ERR : CopyText(list->item(index)->text(), lParam);
    }
    default:
      return 0;
  }
}

intptr_t TrackbarMessage(QtTrackbar* trackbar, uint32_t message, intptr_t lParam) {
  const auto value = static_cast<int>(lParam);
  switch (message) {
    case TBM_GETPOS:
      return trackbar->sliderPosition();
    case TBM_GETRANGEMIN:
      return trackbar->minimum();
    case TBM_GETRANGEMAX:
      return trackbar->maximum();
    case TBM_SETPOS:
      trackbar->SetPositionQuietly(value);
      return 0;
    case TBM_SETRANGE: {
      // A new range can move the value into its bounds, and the blocker keeps that from being
      // signalled. The low word is the minimum: 0x00640000 gives 0 to 100.
      const QSignalBlocker blocker(trackbar);
      trackbar->setRange(LowShort(lParam), HighShort(lParam));
      return 0;
    }
    case TBM_SETPAGESIZE: {
      const int former = trackbar->pageStep();
      trackbar->setPageStep(value);
      return former;
    }
    case TBM_GETPAGESIZE:
      return trackbar->pageStep();
    case TBM_SETLINESIZE: {
      const int former = trackbar->singleStep();
      trackbar->setSingleStep(value);
      return former;
    }
    case TBM_GETLINESIZE:
      return trackbar->singleStep();
    default:
      return 0;
  }
}

intptr_t UpDownMessage(QtUpDown* upDown, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  bool error = false;
  switch (message) {
    case UDM_SETRANGE:
      // Here the low word holds the upper end, the reverse of the trackbar: 0x00010063 gives
      // SetRange(1, 99).
      upDown->SetRange(HighShort(lParam), LowShort(lParam));
      return 0;
    case UDM_SETRANGE32:
      upDown->SetRange(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
      return 0;
    case UDM_SETPOS:
      return upDown->SetPosition(LowShort(lParam));
    case UDM_SETPOS32:
      return upDown->SetPosition(static_cast<int32_t>(lParam));
    case UDM_GETPOS: {
      const int32_t position = upDown->Position(&error);
      // The position shares the result with the error flag, so just its low 16 bits survive.
      // UDM_GETPOS32 returns it whole and writes the flag through lParam, unless that is null.
      return static_cast<intptr_t>(MakeWParam(static_cast<uint32_t>(position), error ? 1 : 0));
    }
    case UDM_GETPOS32: {
      const int32_t position = upDown->Position(&error);
      if (auto* flag = reinterpret_cast<int32_t*>(lParam)) *flag = error ? 1 : 0;
      return position;
    }
    default:
      return 0;
  }
}

intptr_t SetImage(QLabel* label, uintptr_t type, intptr_t lParam) {
  // Another image type leaves the label as it is, while a null or unusable bitmap clears it.
  if (type != IMAGE_BITMAP) return 0;
  const auto* bitmap = reinterpret_cast<const DialogBitmap*>(lParam);
  if (!bitmap || !bitmap->topRow || bitmap->width <= 0 || bitmap->height <= 0 ||
      (bitmap->bitCount != 24 && bitmap->bitCount != 32)) {
    label->clear();
    return 0;
  }
  // The pixels are copied into an image of our own, so the caller's bitmap need not outlive the
  // call.
  QImage image(bitmap->width, bitmap->height, QImage::Format_RGB32);
  const int bytesPerPixel = bitmap->bitCount / 8;
  for (int y = 0; y < bitmap->height; ++y) {
    // Rows are found by pitch, not by width, as a row may be padded: 3 pixels at 24 bits take 9
    // bytes, but the pitch may be 12. The bytes lie blue, green, red; at 32 bits the fourth is
    // skipped.
    const uint8_t* source = bitmap->topRow + y * bitmap->pitch;
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap->width; ++x, source += bytesPerPixel) target[x] = qRgb(source[2], source[1], source[0]);
  }
  label->setPixmap(QPixmap::fromImage(image));
  return 0;
}

}  // namespace

// A combo gives its selected line, and a widget of none of these classes an empty text.
QString ControlText(const QtDialog::Control& control) {
  QWidget* widget = control.widget;
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  return QString();
}

void SetControlText(const QtDialog::Control& control, const QString& text) {
  QWidget* widget = control.widget;
  const QSignalBlocker blocker(widget);
  // A bitmap control is a QLabel too, and setText would drop its picture.
  if (control.kind == ControlKind::kBitmap) return;
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
  if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) SetEditText(edit, text);
}

intptr_t SendControlMessage(QtDialog*, const QtDialog::Control& control, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
  QWidget* widget = control.widget;
  if (message == WM_SETFONT) {
    // setFont keeps its own copy, so the widget does not depend on the font behind the handle
    // afterwards. A null handle leaves the font unchanged.
    if (const auto* font = static_cast<const QFont*>(reinterpret_cast<FontHandle>(wParam))) widget->setFont(*font);
    return 0;
  }
  switch (control.kind) {
    case ControlKind::kBitmap:
      return message == STM_SETIMAGE ? SetImage(static_cast<QLabel*>(widget), wParam, lParam) : 0;
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
    case ControlKind::kRadioButton:
    case ControlKind::kCheckBox:
      return ButtonMessage(static_cast<QAbstractButton*>(widget), message, wParam);
    case ControlKind::kEdit:
      if (message == EM_LIMITTEXT) SetEditLimit(static_cast<QLineEdit*>(widget), wParam);
      return 0;
    case ControlKind::kDropDownList:
      return ComboMessage(static_cast<QComboBox*>(widget), message, wParam, lParam);
    case ControlKind::kListBox:
      return ListMessage(static_cast<QListWidget*>(widget), message, wParam, lParam);
    case ControlKind::kTrackbar:
      return TrackbarMessage(static_cast<QtTrackbar*>(widget), message, lParam);
    case ControlKind::kUpDown:
      return UpDownMessage(static_cast<QtUpDown*>(widget), message, wParam, lParam);
    default:
      return 0;
  }
}

}  // namespace platform
