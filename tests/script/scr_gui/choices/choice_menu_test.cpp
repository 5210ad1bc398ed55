// The choice menu played headless: items chosen by pointer, the fourth item left out, only a left
// click choosing, a missing label, skip and auto mode ending, the font change, and the hovered
// item drawn blue.
#include <cstring>
#include <string>

#include "dxdraw/screen/dx_screen.h"
#include "lib/exception.h"
#include "platform/debug_output.h"
#include "script/message/dx_mess_view2.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/story/save_menu_items.h"
#include "script/scr_gui/story/story_fixture.h"

namespace story_test {
namespace {

// Labels L1 to L4, each setting R to its number.
constexpr std::u16string_view kBranches =
    u"\n.LAB L1\n.PST R = 1\n.JMP E\n\n.LAB L2\n.PST R = 2\n.JMP E\n\n.LAB L3\n.PST R = 3\n.JMP E\n"
    u"\n.LAB L4\n.PST R = 4\n\n.LAB E\n";

class ChoiceMenuTest : public StoryTest {
 protected:
  void Menu(int32_t items) {
    std::u16string script;
    for (int32_t i = 1; i <= items; ++i) script += u".SEL L" + std::u16string(1, u'0' + i) + u" いち\n";
    WriteScript(script + std::u16string(kBranches));
  }
  // Moves onto the item, then clicks it a few frames later.
  void ChooseInMenu(int32_t x, int32_t y) {
    driver.When(InMenu, [=, this] {
      driver.MovePointer(x, y);
      driver.At(driver.frame() + 3, [=, this] { driver.Click(x, y); });
    });
  }
};

TEST_F(ChoiceMenuTest, AnItemIsChosenByPointerAndTheStoryGoesOnAtItsLabel) {
  const struct {
    int32_t items;
    int32_t chosen;  // from 0
    int32_t x;
  } cases[] = {{2, 0, 400}, {2, 1, 195}, {3, 2, 605}, {1, 0, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, item " << c.chosen);
    Menu(c.items);
    ChooseInMenu(c.x, MenuItemY(c.chosen));
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(driver.Variable(u"R"), c.chosen + 1);
  }
}

TEST_F(ChoiceMenuTest, AFourthItemIsLeftOutWithALineNamingIt) {
  Menu(4);
  platform::DebugOutputCapture debug;
  ChooseInMenu(400, MenuItemY(2));
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(driver.Variable(u"R"), 3);
  EXPECT_NE(debug.Text().find(u"_start.txt(5): SEL"), std::u16string::npos);
}

TEST_F(ChoiceMenuTest, OnlyALeftClickOnAnItemChooses) {
  Menu(2);
  int32_t stillInMenu = 0;
  bool saveEnabled = false;
  driver.When(InMenu, [&] {
    driver.MovePointer(400, MenuItemY(1));
    driver.TapKey(testing_support::kKeyEnter);
    driver.At(driver.frame() + 3, [&] { driver.Click(400, 20); });  // not on an item
    driver.At(driver.frame() + 6, [&] { driver.Click(400, MenuItemY(1), testing_support::Button::kRight); });
    driver.At(driver.frame() + 9, [&] {
      stillInMenu = InMenu();
      saveEnabled = IsMenuCommandEnabled(kCmdSave);
      driver.Click(400, MenuItemY(1));
    });
  });
  EXPECT_EQ(Play(), 0);
  EXPECT_TRUE(stillInMenu);
  EXPECT_TRUE(saveEnabled) << "saving is possible while the menu waits";
  EXPECT_FALSE(IsMenuCommandEnabled(kCmdSave));
  EXPECT_EQ(driver.Variable(u"R"), 2);
}

TEST_F(ChoiceMenuTest, TheItemUnderThePointerIsDrawnBlue) {
  Menu(2);
  bool blue = false, white = false;
  driver.When(InMenu, [&] {
    driver.MovePointer(400, MenuItemY(0));
    driver.At(driver.frame() + 3, [&] {
      // Somewhere in the item's box the text is blue, and none of it white; the other stays white.
      DxDraw::DxSurface32* text = MenuText();
      for (int32_t y = 0; y < 126; ++y)
        for (int32_t x = 0; x < 720; ++x) {
          uint32_t pixel;
          std::memcpy(&pixel, text->PixelPtr(x, y), 4);
          const uint32_t rgb = pixel & 0xFFFFFF;
          if (y < 32 && rgb == 0x0000FF) blue = true;
          if (y >= 42 && y < 74 && rgb == 0xFFFFFF) white = true;
        }
      driver.Click(400, MenuItemY(0));
    });
  });
  Play();
  EXPECT_TRUE(blue);
  EXPECT_TRUE(white);
}

TEST_F(ChoiceMenuTest, AMissingLabelIsAScriptErrorAtTheChosenItemsLine) {
  WriteScript(u".SEL L1 いち\n.SEL NOWHERE に\n\n.LAB L1\n");
  ChooseInMenu(400, MenuItemY(1));
  platform::DebugOutputCapture debug;
  try {
    Play();
    ADD_FAILURE() << "the error reaches the shell";
  } catch (const ExceptionHandle& error) {
    EXPECT_EQ(error.Message(), u"ラベルが見つかりません。[NOWHERE]");
    EXPECT_EQ(error.line, 3);
  }
  EXPECT_NE(debug.Text().find(u"_start.txt(3): Runtime Error"), std::u16string::npos);
}

TEST_F(ChoiceMenuTest, WithTextSkip2AMenuEndsSkipModeElseAutoMode) {
  const struct {
    uint8_t textSkip2;
    int32_t skip, autoMode;  // when the menu comes up
    int32_t skipAfter, autoAfter;
  } cases[] = {{1, 1, 1, 0, 1}, {1, 0, 1, 0, 0}, {0, 1, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "TextSkip2 " << int{c.textSkip2} << ", skip " << c.skip);
    g_settings.TextSkip2 = c.textSkip2;
    WriteScript(u"あ\n.SEL L1 いち\n" + std::u16string(kBranches));
    // The modes come on with the line before the menu, after the screen was built.
    driver.When([] { return g_messageWindow && g_messageWindow->IsShown(); },
                [&] {
                  g_skipMode = c.skip;
                  g_autoMode = c.autoMode;
                });
    int32_t skip = -1, autoMode = -1;
    driver.When(InMenu, [&] {
      skip = g_skipMode;
      autoMode = g_autoMode;
      driver.Click(400, MenuItemY(0));
    });
    ClickEveryWait();  // the line's page ends at the branch
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(driver.Variable(u"R"), 1);
    EXPECT_EQ(skip, c.skipAfter);
    EXPECT_EQ(autoMode, c.autoAfter);
  }
}

TEST_F(ChoiceMenuTest, AFontChangeRewritesTheItemsAndPassesOnToTheWindow) {
  Menu(2);
  bool menuTookIt = false;
  driver.When(InMenu, [&] {
    g_settingsChanged |= kChangedFont;
    driver.When([] { return !(g_settingsChanged & kChangedFont); },
                [&] {
                  menuTookIt = InMenu();
                  driver.Click(400, MenuItemY(0));
                });
  });
  EXPECT_EQ(Play(), 0);
  EXPECT_TRUE(menuTookIt);
  // The branch writes no text, so the change still waits for the window's next line.
  EXPECT_TRUE(g_settingsChanged & kChangedFont);
}

TEST_F(ChoiceMenuTest, ARequestDuringTheMenuLeavesNothing) {
  Menu(3);
  driver.When(InMenu, [&] { driver.Request(1); });
  EXPECT_EQ(Play(), 1);
  EXPECT_EQ(driver.Variable(u"R"), 0);
}

}  // namespace
}  // namespace story_test
