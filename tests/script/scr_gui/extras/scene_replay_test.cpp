// The scene replay: a recorded scene played from its label in replay mode and back to its page
// with the title music, a step back inside it, a load asked for during it, and labels the script
// lacks.
#include "script/scr_gui/extras/scene_replay.h"

#include "main/main_menu.h"
#include "main/menu_state.h"
#include "main/shell_hooks.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen_play_fixture.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/story/story_fixture.h"
#include "script/script_exception.h"

namespace screen_play_test {
namespace {

using story_test::InClickWait;

// SC_A starts a page; SC_B has no page break in front of it.
constexpr std::u16string_view kScript = u"前\n\n.LAB SC_A\n場面\n\n.SED\n中\n.LAB SC_B\n後\n\n";

// Sets up one page with three entries for three outcomes: SC_A at x 100 can be played, SC_X at 200
// is not a label in the script, and SC_B at 300 has no page break before it. The tests pick them
// by clicking at 105, 205 and 305.
class SceneReplayTest : public ScreenPlayTest {
 protected:
  void SetUp() override {
    ScreenPlayTest::SetUp();
    story_test::ResetGameState();
    WritePicture("title/s_p1", testing_support::SolidPng(120, 200, 0x111111));
    WritePicture("title/s_thumb1", testing_support::SolidPng(40, 50, 0x333333));
    WriteSound("bgm/TITLE", 3.0);
    g_titleBgmName = u"TITLE";
    // The first flag is written in lower case while the recorded name is SC_A. The tests that play
    // this entry therefore also depend on the comparison ignoring case.
    WriteConfig(u"<config><sceneplay width=\"20\" height=\"10\" thumbsize=\"20,10\" "
                u"exit=\"700,550,60,30,0,100,60,100\" prev=\"500,550,60,30,0,130,60,130\" "
                u"next=\"600,550,60,30,0,160,60,160\"><page>"
                u"<cg pos=\"100,100\" flag=\"sc_a\">灯籠作り</cg><cg pos=\"200,100\" flag=\"SC_X\"/>"
                u"<cg pos=\"300,100\" flag=\"SC_B\"/></page></sceneplay></config>");
    script_.Compile(platform::Utf16ToCp932(kScript), "_start.txt");
    // SC_X is recorded although the script lacks it, so its entry is open and a click gets as far
    // as looking up the label.
    script_.sceneNames = {u"SC_A", u"SC_X", u"SC_B"};
    g_gameGroup = &script_;
    g_backlog = std::make_unique<std::deque<BacklogEntry>>();
  }
  void TearDown() override {
    // The global points at the member script_, so it must be cleared before the fixture is
    // destroyed.
    g_gameGroup = nullptr;
    g_titleBgmName.clear();
    SetShellHooks(ShellHooks{});
    story_test::ResetGameState();
    ScreenPlayTest::TearDown();
  }

  // The entry's thumbnail is shown: the replay's page is up.
  static bool PageShown() {
    // The thumbnail strip is 40 wide and the page picture 120, so the source's width tells an
    // entry from the page and its buttons.
    for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
      if (sprite->m_source && sprite->m_source->GetBounds().right == 40 && sprite->IsShown()) return true;
    return false;
  }

  ScriptStateGroup_App script_;
};

TEST_F(SceneReplayTest, ARecordedSceneEndsBackOnItsPageWithTheTitleMusic) {
  // The defaults are the opposite of what is expected, so the checks fail if the callback never
  // ran during the scene.
  struct During {
    int32_t replayMode = 0;
    std::u16string titleItem;
    bool loadEnabled = false;
    bool pageShown = true;
  } during;
  ClickAt(3, 105, 105);
  driver.When(InClickWait, [&] {
    during = {TextScript::g_replayMode, MenuCommandText(kCmdTitle), IsMenuCommandEnabled(kCmdLoad), PageShown()};
    driver.Click(400, 300);
  });
  bool pageAgain = false;
  std::u16string music;
  // The page is also up before the scene starts. A filled titleItem proves that the scene was
  // reached, and an empty g_gameRoot that it is over; only then does the right click leave the
  // replay.
  driver.When([&] { return !during.titleItem.empty() && !g_gameRoot && PageShown(); }, [&] {
    pageAgain = true;
    music = g_channelRequests[kMusicChannel].name;
    driver.Click(400, 300, testing_support::Button::kRight);
  });
  SceneReplay();
  EXPECT_EQ(during.replayMode, 1);
  EXPECT_EQ(during.titleItem, u"再生メニューに戻る(&X)");
  EXPECT_TRUE(during.loadEnabled);
  EXPECT_FALSE(during.pageShown);
  EXPECT_TRUE(pageAgain);
  EXPECT_EQ(music, u"TITLE");
  EXPECT_EQ(TextScript::g_replayMode, 0);
  EXPECT_EQ(MainMenuItemText(kCmdTitle), u"タイトルに戻る(&X)");
}

TEST_F(SceneReplayTest, AStepBackInsideTheSceneStartsItsPageAgain) {
  ShellHooks hooks;
  hooks.scriptRuns = [] { return g_gameRoot != nullptr; };
  SetShellHooks(hooks);
  int32_t waits = 0;  // click waits begun
  bool waiting = false;
  ClickAt(3, 105, 105);
  // Runs on each frame and compares with the previous one, so a wait lasting many frames is
  // counted once. The first wait asks for the step back and the second is ended by a click.
  driver.Whenever([] { return true; }, [&] {
    if (InClickWait() && !waiting) {
      ++waits;
      if (waits == 1) driver.Request(3);
      if (waits == 2) driver.Click(400, 300);
    }
    waiting = InClickWait();
  });
  driver.When([&] { return waits == 2 && !g_gameRoot && PageShown(); },
              [&] { driver.Click(400, 300, testing_support::Button::kRight); });
  SceneReplay();
  EXPECT_EQ(waits, 2) << "the page's wait came again after the step back, and the scene ended after it";
}

TEST_F(SceneReplayTest, ALoadAskedForDuringTheSceneLeavesTheReplayAndIsPassedOn) {
  ClickAt(3, 105, 105);
  driver.When(InClickWait, [this] {
    g_loadRequestSlot = 4;
    driver.Request(2);
  });
  // The request has to come out of SceneReplay() as an exception, so a normal return counts as a
  // failure. The checks after the block show that replay mode and the menu text are restored on
  // this way out too.
  try {
    SceneReplay();
    ADD_FAILURE() << "the load was not passed on";
  } catch (const ScriptException& exception) {
    EXPECT_EQ(exception.code, 1);
  }
  EXPECT_EQ(TextScript::g_replayMode, 0);
  EXPECT_EQ(MainMenuItemText(kCmdTitle), u"タイトルに戻る(&X)");
}

TEST_F(SceneReplayTest, ALabelTheScriptLacksIsSaidInABoxAndThePageStays) {
  const struct {
    const char* what;
    int32_t x;
    std::u16string box;
  } cases[] = {{"no such label", 205, u"ラベルが見つかりません。[SC_X]"},
               {"no page break in front", 305, u"ラベルの直前にページ区切りがありません"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ClearMessageBoxLog();
    // The driver's frame count runs on from one case to the next, so the times are relative to its
    // value now. The page is looked at on frame 8, between the click on the entry at 3 and the
    // click on exit at 9.
    const int32_t start = driver.frame();
    ClickAt(start + 3, c.x, 105);
    bool pageShown = false;
    driver.At(start + 8, [&] { pageShown = PageShown(); });
    ClickAt(start + 9, 720, 560);
    SceneReplay();
    const std::vector<platform::MessageBoxRecord> boxes = platform::MessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().text, c.box);
    EXPECT_TRUE(pageShown);
  }
}

}  // namespace
}  // namespace screen_play_test
