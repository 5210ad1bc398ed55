/*
 * Checks where a message box's answer comes from when nobody presses a button. An installed policy
 * decides first; with none, and no Qt application, the default button named in the style answers.
 * Each call is also logged with its text, style and answer. The policy and the log outlive a
 * single call, so the test that uses them clears the log first and calls AnswerBoxesByDefault
 * last.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "support/box_answers.h"

namespace {

using namespace platform;

TEST(MessageBox, DefaultAnswerIsTheDefaultButton) {
  const std::pair<uint32_t, int> cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_ICONHAND, IDABORT},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_OK | MB_DEFBUTTON3, IDOK},  // a default past the last button falls back to the first
  };
  for (const auto& [style, answer] : cases) EXPECT_EQ(DefaultMessageBoxAnswer(style), answer) << style;
}

TEST(MessageBox, PolicyAnswersAndEveryBoxIsLogged) {
  ClearMessageBoxLog();
  SetMessageBoxPolicy([](const MessageBoxRecord& box) { return box.caption == u"Q" ? IDNO : IDOK; });
  EXPECT_EQ(ShowMessageBox(nullptr, u"終了しますか？", u"Q", MB_YESNO), IDNO);
  EXPECT_EQ(ShowMessageBox(nullptr, u"text", u"Other", MB_OK), IDOK);
  SetMessageBoxPolicy(nullptr);  // no Qt application here: the default button answers
  EXPECT_EQ(ShowMessageBox(nullptr, u"t", u"c", MB_YESNO | MB_DEFBUTTON2), IDNO);
  const std::vector<MessageBoxRecord> log = MessageBoxLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, u"終了しますか？");
  EXPECT_EQ(log[0].style, static_cast<uint32_t>(MB_YESNO));
  EXPECT_EQ(log[0].answer, IDNO);
  // Entry 2 is the box shown with no policy set: default answers are logged like a policy's.
  EXPECT_EQ(log[2].answer, IDNO);
  testing_support::AnswerBoxesByDefault();
}

}  // namespace
