/*
 * Shows a failed assertion in a message box and acts on the button pressed. InstallAssertBox
 * registers AssertBox as the handler, and SetAssertBoxOwner supplies the parent window, which is
 * null until then. When Abort may not throw, the text goes to the debug output and the call
 * returns, so the code after an assertion can go on with its condition false.
 */
#include "misc/assert_box.h"

#include <atomic>
#include <exception>
#include <string>
#include <thread>

#include "lib/debug.h"
#include "lib/exception.h"
#include "platform/debug_output.h"
#include "platform/format.h"
#include "platform/message_box.h"

namespace {

// Static construction runs on the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();
// Set on the main thread; an assertion on the sound thread reads it.
std::atomic<platform::WindowHandle> g_owner{nullptr};

// All three conditions must hold: an exception that escapes a thread's function ends the process,
// and a second one during stack unwinding can do the same.
bool AbortMayThrow(AssertContext context) {
  return context == AssertContext::kMayThrow && std::this_thread::get_id() == g_mainThread &&
         std::uncaught_exceptions() == 0;
}

}  // namespace

void SetAssertBoxOwner(platform::WindowHandle owner) { g_owner = owner; }

void AssertBox(const char* expression, const char* file, int32_t line, const char* message, AssertContext context) {
  const std::u16string text = message ? platform::Format(u"Assert(%hs);\nFile %hs, line %d.  %hs", expression, file,
                                                         line, message)
                                      : platform::Format(u"Assert(%hs);\nFile %hs, line %d.", expression, file, line);
  switch (platform::ShowMessageBox(g_owner, text, u"KOVANI", platform::MB_ABORTRETRYIGNORE | platform::MB_ICONERROR)) {
    case platform::IDABORT:
      if (AbortMayThrow(context)) ThrowException(u"misc", 55, 0, 0, u"%s", text);
      DebugPrintf(u"%s (Abort not possible here)\n", text);
      break;
    case platform::IDRETRY:
      platform::BreakIntoDebugger();
      break;
    default:
      break;
  }
}

void InstallAssertBox() { SetAssertionHandler(AssertBox); }
