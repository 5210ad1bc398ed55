#pragma once
// The debugger channel: output text goes to the error stream as UTF-8, or to whoever captures it.
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

void WriteDebugOutput(std::u16string_view text);

// Stops in the debugger when one is attached to the process; without one, does nothing.
void BreakIntoDebugger();

// While one exists, debug output is collected here instead of reaching the error stream.
class DebugOutputCapture {
 public:
  DebugOutputCapture();
  ~DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  std::u16string Text() const;
  void Clear();

 private:
  friend void WriteDebugOutput(std::u16string_view text);
  mutable std::mutex mutex_;
  std::u16string text_;
  DebugOutputCapture* previous_;
};

}  // namespace platform
