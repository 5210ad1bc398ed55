// The turn screen played headless: the turn number, the four button layouts by the "?010"
// variables, the button under the pointer, the IV row chosen, and requests during the intro and
// the selection.
#include <string>
#include <vector>

#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "script/message/dx_mess_view2.h"
#include "script/scr_gui/story/story_fixture.h"

namespace story_test {
namespace {

// T1 to T6 from jump rows 1 to 6; JUDGE when X is 1 and button CD is chosen.
std::string IvTable() {
  // Row 0 is left blank so that row i holds label Ti. Rows 7 to 19 are blank too, which makes 20
  // rows before the first record that starts with #.
  std::string text = "\n";
  for (int i = 1; i <= 6; ++i) text += "T" + std::to_string(i) + "\n";
  for (int i = 7; i < 20; ++i) text += "\n";
  return text + "#6\nJUDGE\nX == 1\n";
}

// Each branch sets R to its own number and jumps to E, so R tells afterwards which row was taken:
// 1 to 6 for T1 to T6 and 7 for JUDGE. R stays 0 when no branch runs.
std::u16string Branches() {
  std::u16string text;
  for (int i = 1; i <= 7; ++i) {
    const std::u16string n(1, static_cast<char16_t>(u'0' + i));
    text += u"\n.LAB " + (i == 7 ? std::u16string(u"JUDGE") : u"T" + n) + u"\n.PST R = " + n + u"\n.JMP E\n";
  }
  return text + u"\n.LAB E\n";
}

class TurnScreenTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    driver.WriteScriptFile("iv.txt", IvTable());
    WriteTurnPictures();
  }
  // The variables have to be set before .SSL, since the layout is taken from them. The branches
  // come after it, as the places it can jump to.
  void Turn(std::u16string_view before) { WriteScript(std::u16string(before) + u".SSL 0\n" + Branches()); }
};

TEST_F(TurnScreenTest, TheButtonsFollowTheVariablesAndChooseTheIvRow) {
  const struct {
    const char* what;
    std::u16string_view variables;
    int32_t x;
    int32_t row;
  } cases[] = {
      {"A of four", u"", 100, 1},
      {"B of four", u"", 300, 2},
      {"D of four", u"", 700, 4},
      {"AB joined by A010", u".PST A010 = 1\n", 300, 5},
      {"C of A B C D", u".PST B010 = 0\n", 450, 3},
      {"CD joined by D010", u".PST D010 = 2\n", 450, 6},
      {"CD with a judge record", u".PST C010 = 1\n.PST X = 1\n", 700, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Turn(c.variables);
    uint32_t hovered = 0, other = 0;
    driver.When(InTurnSelection, [&] {
      driver.MovePointer(c.x, 300);
      // The pixels are read three frames after the move, so that a frame with the pointer in place
      // has been drawn, and before the click ends the selection.
      driver.At(driver.frame() + 3, [&] {
        hovered = driver.Pixel(c.x, 300);
        // A point in the other half of the screen, which lies on another button in each layout
        // here: x 450 is compared with 100, x 300 with 700.
        other = driver.Pixel(c.x < 400 ? 700 : 100, 300);
        driver.Click(c.x, 300);
      });
    });
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(driver.Variable(u"R"), c.row);
    EXPECT_EQ(hovered, kButtonLit);
    EXPECT_EQ(other, kButtonNormal);
  }
}

TEST_F(TurnScreenTest, TheTurnShownIsTurnPlusOneInTwoPlaces) {
  const struct {
    std::u16string_view script;
    // With TURN unset the number is 1, giving 6 + 2 columns, 128 pixels and x 336. With 99 it is
    // 100, giving 9 columns, 144 pixels and x 328.
    int32_t width;  // "ターン 1" and "ターン100" in half-width columns of 16 pixels
  } cases[] = {{u"", 8 * 16}, {u".PST TURN = 99\n", 9 * 16}};
  for (const auto& c : cases) {
    Turn(c.script);
    int32_t width = 0, x = 0;
    driver.When([] { return TurnNumber() != nullptr; },
                [&] {
                  width = TurnNumber()->GetWidth();
                  x = static_cast<int32_t>(TurnNumber()->m_position[0]);
                });
    // The click ends the selection so that Play can return. If the number had never appeared,
    // width would still be 0 and the checks below would fail.
    driver.When(InTurnSelection, [&] { driver.Click(100, 300); });
    Play();
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(x, (800 - c.width) / 2);
  }
}

TEST_F(TurnScreenTest, ARequestDuringTheIntroOrTheSelectionLeavesNothing) {
  for (const bool intro : {true, false}) {
    SCOPED_TRACE(intro ? "intro" : "selection");
    Turn(u"");
    if (intro)
      driver.When([] { return TurnNumber() != nullptr; }, [&] { driver.Request(1); });
    else
      driver.When(InTurnSelection, [&] { driver.Request(1); });
    // Play returns the 1 that was requested instead of the 0 of a finished script, and R is still
    // 0 because no branch was reached.
    EXPECT_EQ(Play(), 1);
    EXPECT_EQ(driver.Variable(u"R"), 0);
  }
}

}  // namespace
}  // namespace story_test
