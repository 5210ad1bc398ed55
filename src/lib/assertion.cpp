/*
 * Sends each report through one atomically replaceable handler, which starts as the
 * debugger-output writer.
 */
#include "lib/assertion.h"

#include <atomic>

#include "lib/debug.h"

namespace {

void WriteAssertion(const char* expression, const char* file, int32_t line, const char* message, AssertContext) {
  DebugPrintf(u"Assert(%hs); File %hs, line %d. %hs\n", expression, file, line, message ? message : "");
}

std::atomic<AssertionHandler> g_handler{WriteAssertion};

}  // namespace

// Null is swapped for the default before storing, so ReportAssertion can call the loaded pointer
// unchecked.
void SetAssertionHandler(AssertionHandler handler) { g_handler.store(handler ? handler : WriteAssertion); }

void ReportAssertion(const char* expression, const char* file, int32_t line, const char* message,
                     AssertContext context) {
  g_handler.load()(expression, file, line, message, context);
}
