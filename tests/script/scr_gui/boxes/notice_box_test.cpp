// The notice: held open while a key is down, then for its time or until a click; a request
// leaves it with the font-change bit passed on.
#include "script/scr_gui/boxes/notice_box.h"

#include "script/scr_gui/screen_play_fixture.h"
#include "script/script_exception.h"

namespace screen_play_test {
namespace {

using NoticeBoxTest = ScreenPlayTest;

constexpr uint32_t kMs = 500;  // 30 frames of the virtual clock
constexpr int32_t kMsFrames = 30;

TEST_F(NoticeBoxTest, AKeyHeldAtTheStartKeepsItOpenThenItsTimeOrAClickEndsIt) {
  const struct {
    const char* what;
    int32_t clickAt;  // frames after the key is let go; 0: none
    int32_t open;     // frames from the release to the end
  } cases[] = {{"its time", 0, kMsFrames}, {"a click", 10, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    driver.PressKey(testing_support::kKeyEnter);
    const int32_t release = driver.frame() + 40;
    driver.At(release, [this] { driver.ReleaseKey(testing_support::kKeyEnter); });
    if (c.clickAt) ClickAt(release + c.clickAt - 1, 400, 300);
    bool shownWhileHeld = false;
    driver.At(release - 1, [&] { shownWhileHeld = TextView() != nullptr; });
    NoticeBox(u"セーブしました", kMs);
    EXPECT_TRUE(shownWhileHeld);
    EXPECT_NEAR(driver.frame() - release, c.open, 2);
  }
}

TEST_F(NoticeBoxTest, ARequestLeavesAfterTheBoxIsGoneAndTheFontChangeIsPassedOn) {
  driver.PressKey(testing_support::kKeyEnter);  // held: the box waits in its own frames
  driver.At(3, [] { g_settingsChanged |= kChangedFont; });
  driver.At(5, [this] { driver.Request(2); });
  try {
    NoticeBox(u"セーブしました", kMs);
    ADD_FAILURE() << "the request did not leave the box";
  } catch (const ScriptException& exception) {
    EXPECT_EQ(exception.code, 1);
  }
  driver.ReleaseKey(testing_support::kKeyEnter);
  EXPECT_NE(g_settingsChanged & kChangedFont, 0);
}

}  // namespace
}  // namespace screen_play_test
