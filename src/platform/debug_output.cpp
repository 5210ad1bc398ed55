/*
 * Sends debug text to the newest DebugOutputCapture or, when there is none, to the error stream.
 * Captures form a stack through g_capture and previous_, so they have to be destroyed in reverse
 * order of construction. g_captureMutex guards that chain, and a capture's own mutex_ guards its
 * text.
 */
#include "platform/debug_output.h"

#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/utf8.h"

namespace platform {
namespace {

std::mutex g_captureMutex;
DebugOutputCapture* g_capture = nullptr;

bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
  return false;
}

}  // namespace

void WriteDebugOutput(std::u16string_view text) {
  {
    std::lock_guard lock(g_captureMutex);
    if (g_capture) {
      // The outer lock is still held here, so the capture's destructor cannot unlink it in the
      // middle of the append.
      std::lock_guard inner(g_capture->mutex_);
      g_capture->text_.append(text);
      return;
    }
  }
  const std::string bytes = Utf16ToUtf8(text);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDERR_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

DebugOutputCapture::DebugOutputCapture() {
  std::lock_guard lock(g_captureMutex);
  previous_ = g_capture;
  g_capture = this;
}

DebugOutputCapture::~DebugOutputCapture() {
  std::lock_guard lock(g_captureMutex);
  g_capture = previous_;
}

std::u16string DebugOutputCapture::Text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

void DebugOutputCapture::Clear() {
  std::lock_guard lock(mutex_);
  text_.clear();
}

void BreakIntoDebugger() {
  // SIGTRAP ends a process by default, hence the test first.
  if (DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace platform
