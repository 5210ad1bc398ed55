// The question box: answers by clicks on its labels only, the label under the pointer in red, the
// question centred, and the box gone on every way out.
#include "script/scr_gui/boxes/yes_no_box.h"

#include "script/scr_gui/screen_play_fixture.h"
#include "script/script_exception.h"

namespace screen_play_test {
namespace {

using YesNoBoxTest = ScreenPlayTest;

// Right and bottom edges are exclusive. The view stands at (40, 156) on the screen, so the last
// pixel of はい, (327, 73) in the view, is clicked at (367, 229).
constexpr RECT kYesArea{264, 42, 328, 74};  // in the text view
constexpr RECT kNoArea{360, 42, 456, 74};
constexpr std::u16string_view kQuestion = u"プロローグをスキップしますか？";

TEST_F(YesNoBoxTest, OnlyAClickOnALabelAnswers) {
  const struct {
    const char* what;
    int32_t x, y;
    int32_t answer;
  } cases[] = {{"はい", 330, 210, 1}, {"いいえ", 480, 210, 0}, {"はい's last pixel", 367, 229, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The driver's clock runs on from case to case, so the input is scheduled relative to now.
    const int32_t start = driver.frame();
    ClickAt(start + 2, 600, 210);  // beside both labels: nothing
    // Enter must not answer either. If it or the first click did, the box would close before the
    // click on the label, and the frame check below would fail.
    driver.At(start + 5, [this] { driver.TapKey(testing_support::kKeyEnter); });
    ClickAt(start + 8, c.x, c.y);
    EXPECT_EQ(YesNoBox(kQuestion), c.answer);
    EXPECT_GT(driver.frame(), start + 9) << "answered by the click on the label, not before";
  }
}

// Red and white are counted for both labels, so a label counts as recoloured only when none of its
// old colour is left.
TEST_F(YesNoBoxTest, TheLabelUnderThePointerIsRed) {
  struct Seen {
    int32_t yesRed, noRed, yesWhite, noWhite;
  };
  std::vector<Seen> seen;
  const auto look = [&] {
    TextScript::DxMessView2* view = TextView();
    seen.push_back({CountInk(view, kYesArea, Ink::kRed), CountInk(view, kNoArea, Ink::kRed),
                    CountInk(view, kYesArea, Ink::kWhite), CountInk(view, kNoArea, Ink::kWhite)});
  };
  driver.At(3, look);
  driver.At(4, [this] { driver.MovePointer(320, 200); });
  driver.At(6, look);
  driver.At(7, [this] { driver.MovePointer(450, 200); });  // from one label to the other in one step
  driver.At(9, look);
  driver.At(10, [this] { driver.MovePointer(700, 400); });
  driver.At(12, look);
  // Answers the box so that it returns and the looks can be checked.
  ClickAt(14, 320, 200);
  YesNoBox(kQuestion);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].yesRed == 0 && seen[0].noRed == 0 && seen[0].yesWhite > 0 && seen[0].noWhite > 0);
  EXPECT_TRUE(seen[1].yesRed > 0 && seen[1].yesWhite == 0 && seen[1].noRed == 0 && seen[1].noWhite > 0);
  // The label just left must turn white again in the same step as the other turns red.
  EXPECT_TRUE(seen[2].yesRed == 0 && seen[2].yesWhite > 0 && seen[2].noRed > 0 && seen[2].noWhite == 0);
  EXPECT_TRUE(seen[3].yesRed == 0 && seen[3].noRed == 0 && seen[3].yesWhite > 0 && seen[3].noWhite > 0);
}

TEST_F(YesNoBoxTest, TheQuestionIsCentredOnTheFirstLine) {
  int32_t left = -1, right = -1;
  driver.At(3, [&] {
    TextScript::DxMessView2* view = TextView();
    // Scans the first line column by column, stopping above the labels at 42; left and right end
    // as the outermost columns with ink.
    for (int32_t x = 0; x < view->GetWidth(); ++x)
      if (CountInk(view, RECT{x, 0, x + 1, 34}, Ink::kWhite) > 0) {
        if (left < 0) left = x;
        right = x;
      }
  });
  ClickAt(5, 320, 200);
  YesNoBox(u"ロードしてもよろしいですか？");  // 14 full-width characters
  ASSERT_GE(left, 0);
  EXPECT_NEAR(left, 720 - 1 - right, 6) << "as far from the left edge as from the right";
  // The text must also be wide, starting more than 150 pixels left of the middle. A few centred
  // pixels would pass the symmetry check alone.
  EXPECT_LT(left, 720 / 2 - 150);
}

TEST_F(YesNoBoxTest, ARequestLeavesAfterTheBoxIsGoneAndTheFontChangeIsPassedOn) {
  bool bitTaken = false;
  driver.At(3, [] { g_settingsChanged |= kChangedFont; });
  driver.At(5, [&] {
    // A cleared bit means that the box has taken the change; it must then raise it again on the
    // way out.
    bitTaken = (g_settingsChanged & kChangedFont) == 0;
    driver.Request(1);
  });
  try {
    YesNoBox(kQuestion);
    ADD_FAILURE() << "the request did not leave the box";
  } catch (const ScriptException& exception) {
    // Request(1) arrives as code 0.
    EXPECT_EQ(exception.code, 0);
  }
  EXPECT_TRUE(bitTaken) << "the box wrote its text again in the new font";
  EXPECT_NE(g_settingsChanged & kChangedFont, 0) << "so that the screen underneath does too";
}

}  // namespace
}  // namespace screen_play_test
