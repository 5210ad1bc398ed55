/*
 * Drives the assertion box with a scripted message box: a policy answers with a fixed button id,
 * and the log keeps what was shown. Abort raises an ExceptionHandle where throwing is allowed,
 * while Ignore and Retry return to the caller. The policy, log and handler outlive a single test,
 * so Answer clears the log and TearDown puts the defaults back.
 */
#include "misc/assert_box.h"

#include <gtest/gtest.h>

#include <thread>

#include "lib/exception.h"
#include "platform/message_box.h"
#include "support/box_answers.h"

namespace {

class AssertBoxTest : public testing::Test {
 protected:
  void Answer(int id) {
    platform::ClearMessageBoxLog();
    platform::SetMessageBoxPolicy([id](const platform::MessageBoxRecord&) { return id; });
  }
  void TearDown() override {
    testing_support::AnswerBoxesByDefault();
    SetAssertionHandler(nullptr);
  }
};

TEST_F(AssertBoxTest, ShowsTheTextAndAbortRaisesTheError) {
  Answer(platform::IDABORT);
  InstallAssertBox();
  try {
    ReportAssertion("m_hMap!=NULL", "archive/mapping.cpp", 42);
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Source(), u"misc");
    EXPECT_EQ(e.line, 55);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.Message(), u"Assert(m_hMap!=NULL);\nFile archive/mapping.cpp, line 42.");
  }
  const auto log = platform::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, u"KOVANI");
  EXPECT_EQ(log[0].style, static_cast<uint32_t>(platform::MB_ABORTRETRYIGNORE | platform::MB_ICONERROR));
}

TEST_F(AssertBoxTest, MessageIsAppendedAndIgnoreGoesOn) {
  Answer(platform::IDIGNORE);
  AssertBox("BackLog", "script/scr_gui", 3573, "\x83\x7B\x83\x43\x83\x58");  // ボイス
  EXPECT_EQ(platform::MessageBoxLog().at(0).text, u"Assert(BackLog);\nFile script/scr_gui, line 3573.  ボイス");
  Answer(platform::IDRETRY);  // no debugger here: goes on
  AssertBox("x", "f", 1);
}

TEST_F(AssertBoxTest, AbortNeverThrowsWhereItMustNot) {
  Answer(platform::IDABORT);
  struct Cleanup {
    // Destructors are noexcept by default, so a throw from here would end the process.
    ~Cleanup() { AssertBox("in destructor", "f", 2, nullptr, AssertContext::kNoThrow); }
  };
  { Cleanup cleanup; }
  bool returned = false;
  // An exception leaving a thread function calls std::terminate, so Abort has to return here even
  // with the default context.
  std::thread([&] {
    AssertBox("dwLen2 == 0", "sound/stream.cpp", 7);
    returned = true;
  }).join();
  EXPECT_TRUE(returned);
  EXPECT_EQ(platform::MessageBoxLog().size(), 2u);
}

}  // namespace
