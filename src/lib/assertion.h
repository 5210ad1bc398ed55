#pragma once
// Failed assertions of the engine. The library only reports them; the shell installs the box that
// asks the player what to do (and that may end the game on Abort).
#include <cstdint>

enum class AssertContext {
  kMayThrow,  // an Abort may raise the error object here
  kNoThrow,   // inside a destructor or a cleanup path: report and go on
};

using AssertionHandler = void (*)(const char* expression, const char* file, int32_t line, const char* message,
                                  AssertContext context);

// nullptr restores the default handler, which writes the assertion to the debugger output.
void SetAssertionHandler(AssertionHandler handler);

void ReportAssertion(const char* expression, const char* file, int32_t line, const char* message = nullptr,
                     AssertContext context = AssertContext::kMayThrow);
