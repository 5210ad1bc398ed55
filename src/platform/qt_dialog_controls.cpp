/*
 * Builds the Qt widget for one dialog control from its kind, text and style bits, and turns font
 * descriptions and edit limits into their Qt forms. MakeControlWidget picks the builder, and the
 * dialog becomes the widget's parent. Buttons and notifying list boxes connect their signals
 * through Tell, which hands the dialog a Windows notification code. An edit's own limit lives in a
 * dynamic property, and Qt's maximum length is refitted from it when the text or the limit
 * changes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <map>
#include <string>

#include "platform/font_catalog.h"
#include "platform/qt_dialog.h"
#include "platform/qt_text.h"
#include "platform/qt_trackbar.h"
#include "platform/qt_up_down.h"

namespace platform {
namespace {

constexpr int32_t kBoldWeight = 700;
constexpr int kLargestEdit = 32767;
const char* const kLimitProperty = "kovaniLimit";

int EditLimit(const QLineEdit* edit) {
  const QVariant limit = edit->property(kLimitProperty);
  return limit.isValid() ? limit.toInt() : kLargestEdit;
}

// The toolkit's limit follows the text: the edit's own, or the length of a longer text.
void FitLimit(QLineEdit* edit, int length) { edit->setMaxLength(std::max(EditLimit(edit), length)); }

// The family Qt knows the catalog's font file by.
QString FamilyOfFile(const FontFileRef& ref) {
  // Each path is registered with Qt once and its family names are kept for the process; a file
  // that fails to load is kept as an empty list, so it is not tried again.
  static std::map<std::string, QStringList> families;
  auto it = families.find(ref.path);
  if (it == families.end()) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(ref.path));
    it = families.emplace(ref.path, id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id)).first;
  }
  const QStringList& names = it->second;
  if (names.isEmpty()) return QString();
  // An index past the last family falls back to the last one: index 3 with two names gives name 1.
  return names.value(std::min<qsizetype>(ref.index, names.size() - 1));
}

// Every control tells its dialog through the one entry from the toolkit.
template <class Signal, class Widget>
void Tell(QtDialog* dialog, Widget* widget, Signal signal, uint16_t code) {
  // With the dialog as context, the connection ends when either object dies. The control is looked
  // up at signal time, and a widget the dialog does not find sends nothing.
  QObject::connect(widget, signal, dialog, [dialog, widget, code] {
    ToolkitCallback callback;
    if (const QtDialog::Control* control = dialog->Find(widget)) dialog->Command(*control, code);
  });
}

QLabel* MakeStatic(QtDialog* dialog, const DialogControl& control) {
  auto* label = new QLabel(ToQString(control.text), dialog);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (control.style & SS_CENTER) horizontal = Qt::AlignHCenter;
  if (control.style & SS_RIGHT) horizontal = Qt::AlignRight;
  label->setAlignment(horizontal | Qt::AlignTop);
  return label;
}

QLabel* MakeBitmap(QtDialog* dialog, const DialogControl& control) {
  auto* label = new QLabel(dialog);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (control.style & WS_BORDER) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
  }
  return label;
}

QPushButton* MakePushButton(QtDialog* dialog, const DialogControl& control) {
  auto* button = new QPushButton(ToQString(control.text), dialog);
  // Enter is the dialog's to decide: the focused button, else the default one.
  button->setAutoDefault(false);
  button->setDefault(control.kind == ControlKind::kDefPushButton);
  Tell(dialog, button, &QAbstractButton::clicked, BN_CLICKED);
  return button;
}

// The clicked signal follows a click, not setChecked(), so a check set by the program sends no
// BN_CLICKED.
template <class Button>
Button* MakeCheckable(QtDialog* dialog, const DialogControl& control) {
  auto* button = new Button(ToQString(control.text), dialog);
  Tell(dialog, button, &QAbstractButton::clicked, BN_CLICKED);
  return button;
}

QLineEdit* MakeEdit(QtDialog* dialog, const DialogControl& control) {
  auto* edit = new QLineEdit(dialog);
  // Lets the room shrink again as an over-long text is cut: with a limit of 10 and a text of 15,
  // deleting down to 12 leaves a maximum of 12, and below 10 it stays at 10.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) { FitLimit(edit, text.size()); });
  if (control.style & ES_NUMBER) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
  }
  return edit;
}

QListWidget* MakeListBox(QtDialog* dialog, const DialogControl& control) {
  auto* list = new QListWidget(dialog);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideNone);  // a line wider than the box is cut at its edge, as on Windows
  list->setVerticalScrollBarPolicy((control.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (control.style & LBS_NOTIFY) {
    Tell(dialog, list, &QListWidget::itemSelectionChanged, LBN_SELCHANGE);
    Tell(dialog, list, &QListWidget::itemDoubleClicked, LBN_DBLCLK);
  }
  return list;
}

}  // namespace

// A negative height is a character height in pixels, a positive one a cell height, and zero keeps
// Qt's default size. An unresolved face or a font file that does not load leaves Qt's default
// family.
QFont ResolveQtFont(std::u16string_view face, int32_t height, int32_t weight, bool fixedPitch) {
  QFont font;
  if (const std::optional<FontFileRef> ref = ResolveFontFace(face)) {
    const QString family = FamilyOfFile(*ref);
    if (!family.isEmpty()) font.setFamily(family);
  }
  font.setFixedPitch(fixedPitch);
  font.setWeight(weight >= kBoldWeight ? QFont::Bold : QFont::Normal);
  if (height < 0) {
    font.setPixelSize(-height);
  } else if (height > 0) {
    // A cell height: the character height that gives it.
    font.setPixelSize(height);
    const int cell = QFontMetrics(font).height();
    // Scales by the measured ratio: if 20 pixels give a cell of 24, the size becomes 20 * 20 / 24,
    // about 17. The floor of 1 is there because Qt rejects a pixel size of zero.
    if (cell > 0 && cell != height) font.setPixelSize(std::max(1, MulDiv(height, height, cell)));
  }
  return font;
}

// Zero means the largest limit, and min runs before the cast so that a huge size_t cannot overflow
// int. A text that is already longer is kept, not cut.
void SetEditLimit(QLineEdit* edit, size_t limit) {
  edit->setProperty(kLimitProperty, limit == 0 ? kLargestEdit : static_cast<int>(std::min<size_t>(limit, kLargestEdit)));
  FitLimit(edit, edit->text().size());
}

// The room must be made first, since setText cuts a text at the maximum length. Doing it here also
// works while the edit's signals are blocked.
void SetEditText(QLineEdit* edit, const QString& text) {
  FitLimit(edit, text.size());
  edit->setText(text);
}

QWidget* MakeControlWidget(QtDialog* dialog, const DialogControl& control) {
  switch (control.kind) {
    case ControlKind::kStatic:
      return MakeStatic(dialog, control);
    case ControlKind::kBitmap:
      return MakeBitmap(dialog, control);
    case ControlKind::kGroupBox:
      return new QGroupBox(ToQString(control.text), dialog);
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
      return MakePushButton(dialog, control);
    case ControlKind::kRadioButton:
      return MakeCheckable<QRadioButton>(dialog, control);
    case ControlKind::kCheckBox:
      return MakeCheckable<QCheckBox>(dialog, control);
    case ControlKind::kEdit:
      return MakeEdit(dialog, control);
    case ControlKind::kDropDownList:
      return new QComboBox(dialog);
    case ControlKind::kListBox:
      return MakeListBox(dialog, control);
    case ControlKind::kTrackbar:
      return new QtTrackbar(dialog, (control.style & TBS_VERT) != 0);
    case ControlKind::kUpDown:
      return new QtUpDown(dialog, control.style);
  }
  return new QWidget(dialog);
}

}  // namespace platform
