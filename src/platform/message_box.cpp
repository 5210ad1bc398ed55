/*
 * Answers a message box by the policy if one is set, by a modal QMessageBox on an interactive
 * display, or else by the default button with a line of debug output. ShowMessageBox fills a
 * record, picks the way and appends the record to the log. MessageBoxButtons supplies the button
 * list for both the shown box and the default answer. Policy and log are shared under g_mutex,
 * which is not held while a box waits for its answer.
 */
#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include <mutex>

#include "platform/application.h"
#include "platform/debug_output.h"
#include "platform/format.h"
#include "platform/qt_text.h"

namespace platform {
namespace {

std::mutex g_mutex;
MessageBoxPolicy g_policy;
std::vector<MessageBoxRecord> g_log;

QMessageBox::StandardButton QtButton(int id) {
  switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    default: return QMessageBox::No;
  }
}

// The captions Japanese Windows gives the buttons of MessageBoxW, with their access keys.
const char16_t* ButtonText(int id) {
  switch (id) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"キャンセル";
    case IDABORT: return u"中止(&A)";
    case IDRETRY: return u"再試行(&R)";
    case IDIGNORE: return u"無視(&I)";
    case IDYES: return u"はい(&Y)";
    default: return u"いいえ(&N)";
  }
}

int ShowQtBox(WindowHandle owner, const MessageBoxRecord& record) {
  QMessageBox box(static_cast<QWidget*>(owner));
  box.setWindowTitle(ToQString(record.caption));
  box.setTextFormat(Qt::PlainText);  // as Windows shows it, whatever the text looks like
  box.setText(ToQString(record.text));
  switch (record.style & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  const std::vector<int> ids = MessageBoxButtons(record.style);
  // Only the caption changes; the standard button remains the key by which the clicked button is
  // turned back into its id below.
  for (int id : ids) box.addButton(QtButton(id))->setText(ToQString(ButtonText(id)));
  box.setDefaultButton(QtButton(DefaultMessageBoxAnswer(record.style)));
  box.exec();
  for (int id : ids)
    if (box.clickedButton() == box.button(QtButton(id))) return id;
  // Closed with the window's close button: Windows answers Cancel where there is one.
  for (int id : ids)
    if (id == IDCANCEL) return IDCANCEL;
  // Without a Cancel button, a lone OK is the answer, and a style such as MB_YESNO gives its
  // default button.
  return ids.size() == 1 ? ids.front() : DefaultMessageBoxAnswer(record.style);
}

}  // namespace

std::vector<int> MessageBoxButtons(uint32_t style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    // MB_OK and unlisted types both end here, so the list is never empty and
    // DefaultMessageBoxAnswer can rely on a first element.
    default: return {IDOK};
  }
}

int DefaultMessageBoxAnswer(uint32_t style) {
  const std::vector<int> ids = MessageBoxButtons(style);
  // The default button is numbered from bit 8 up: MB_DEFBUTTON2 (0x100) gives index 1. An index
  // past the last button, such as MB_DEFBUTTON3 with MB_YESNO, falls back to the first.
  const size_t index = (style & MB_DEFMASK) >> 8;
  return ids[index < ids.size() ? index : 0];
}

int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption, uint32_t style) {
  MessageBoxRecord record{std::u16string(text), std::u16string(caption), style, 0};
  // The policy is copied and then called without the lock, so it may itself show a box or set
  // another policy; the mutex is not recursive and would deadlock.
  MessageBoxPolicy policy;
  {
    std::lock_guard lock(g_mutex);
    policy = g_policy;
  }
  if (policy) {
    record.answer = policy(record);
  } else if (HasInteractiveDisplay()) {
    record.answer = ShowQtBox(owner, record);
  } else {
    record.answer = DefaultMessageBoxAnswer(style);
    WriteDebugOutput(Format(u"[%s] %s (answered %d)\n", record.caption, record.text, record.answer));
  }
  // Logged only once the answer is known, so a box opened from within a policy comes before the
  // one that caused it.
  std::lock_guard lock(g_mutex);
  g_log.push_back(record);
  return record.answer;
}

void SetMessageBoxPolicy(MessageBoxPolicy policy) {
  std::lock_guard lock(g_mutex);
  g_policy = std::move(policy);
}

std::vector<MessageBoxRecord> MessageBoxLog() {
  std::lock_guard lock(g_mutex);
  return g_log;
}

void ClearMessageBoxLog() {
  std::lock_guard lock(g_mutex);
  g_log.clear();
}

}  // namespace platform
