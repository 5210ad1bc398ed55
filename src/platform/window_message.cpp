/*
 * Keeps one first-in, first-out queue of window messages between the toolkit's handlers, which
 * post, and the engine's pump, which peeks. Qt's events are delivered from inside the peek or the
 * wait, so handlers may post while either runs.
 */
#include "platform/window_message.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <deque>

namespace platform {
namespace {

// Main thread only, like the window system itself.
std::deque<WindowMessage>& Queue() {
  static std::deque<WindowMessage> queue;
  return queue;
}

}  // namespace

void PostWindowMessage(const WindowMessage& message) {
  std::deque<WindowMessage>& queue = Queue();
  // Only the last record is compared, so a move never jumps over another message: move, command,
  // move stays three records.
  if (message.message == WM_MOUSEMOVE && !queue.empty() && queue.back().message == WM_MOUSEMOVE &&
      queue.back().window == message.window) {
    queue.back() = message;
    return;
  }
  queue.push_back(message);
}

bool PeekWindowMessage(WindowMessage* out) {
  std::deque<WindowMessage>& queue = Queue();
  // Qt is asked only once the queue has run dry, so waiting records are taken before new events
  // arrive.
  if (queue.empty() && QCoreApplication::instance()) QCoreApplication::processEvents();
  if (queue.empty()) return false;
  *out = queue.front();
  queue.pop_front();
  return true;
}

void WaitWindowEvents(uint32_t timeoutMs) {
  if (!QCoreApplication::instance()) return;
  // The timer wakes the wait when the window system stays silent.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(static_cast<int>(timeoutMs));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Records of other windows keep their order.
void DiscardWindowMessages(WindowHandle window) {
  std::erase_if(Queue(), [window](const WindowMessage& m) { return m.window == window; });
}

}  // namespace platform
