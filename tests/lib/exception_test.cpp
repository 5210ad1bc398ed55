/*
 * Checks how errors are carried and written: the exception object with its source, line, pointer
 * and formatted message, the debug output, and an assertion that has no handler. Overlong text is
 * expected to be cut, not refused.
 */
#include "lib/exception.h"

#include <gtest/gtest.h>

#include "lib/assertion.h"
#include "lib/debug.h"

namespace {

TEST(ExceptionHandle, FormatsCopiesAndThrowsByValue) {
  try {
    ThrowException(u"act", 224, 0, 0x1234, u"%hs: %d", "MakeACT", 7);
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Source(), u"act");
    EXPECT_EQ(e.line, 224);
    EXPECT_EQ(e.ptr, 0x1234u);
    EXPECT_EQ(e.Message(), u"MakeACT: 7");
    EXPECT_EQ(e.type, 0);
  }
}

TEST(ExceptionHandle, LongTextsAreCut) {
  const std::u16string longText(400, u'x');
  ExceptionHandle e(longText, 1), out;
  // 400 characters go in as source and again as message, and 255 of each arrive in out.
  e.Format(out, ExceptionHandle::kTypeQuiet, 0, u"%s", longText);
  EXPECT_EQ(out.Source().size(), 255u);
  EXPECT_EQ(out.Message().size(), 255u);
  EXPECT_EQ(out.type, 1);
}

TEST(DebugPrintf, LinesAreCutAt127Characters) {
  platform::DebugOutputCapture capture;
  DebugPrintf(u"%s(%d): Compile Error: %s\n", u"a.txt", 3, u"oops");
  DebugPrintf(u"%s", std::u16string(300, u'y'));
  EXPECT_EQ(capture.Text(), u"a.txt(3): Compile Error: oops\n" + std::u16string(127, u'y'));
}

// Relies on no assertion handler being installed at this point.
TEST(Assertion, WithoutAHandlerItIsWrittenToTheDebugOutput) {
  platform::DebugOutputCapture capture;
  ReportAssertion("pData->pFont", "dxdraw/text.cpp", 12, "no font");
  EXPECT_EQ(capture.Text(), u"Assert(pData->pFont); File dxdraw/text.cpp, line 12. no font\n");
}

}  // namespace
