// The demo game played headless from its title as a player would: a new game into the story and
// back to the title by the menu, then the extras: the album with a picture seen in the first run,
// the scene replay's page, and out again by the title's quit button.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "platform/debug_output.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/story/scenario_run.h"
#include "script/scr_gui/story/story_fixture.h"
#include "script/scr_gui/title/game_config.h"
#include "script/scr_gui/title/title_fixture.h"

namespace screen_play_test {
namespace {

constexpr char kDemo[] = KOVANI_DEMO_FOLDERS_DIR;

// The demo's title menus stand at (520, 250).
POINT Row(int32_t row) { return POINT{520 + 124, 250 + 48 * row + 20}; }

// The title's (or a title menu's) column of buttons waits for the pointer: all shown, drawn plainly.
bool MenuUp(int32_t column) {
  int32_t shown = 0;
  for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
    if (sprite->m_cell.width == 248 && sprite->m_cell.source.left == column && sprite->IsShown() &&
        sprite->m_blend.flags == BlendCopy)
      ++shown;
  return shown >= 3;
}

// The thumbnails (160 x 120 in the demo) shown on the album's or the replay's page.
std::vector<DxDraw::DxSprite*> Thumbnails() {
  std::vector<DxDraw::DxSprite*> shown;
  for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
    if (sprite->m_cell.width == 160 && sprite->m_cell.height == 120 && sprite->IsShown()) shown.push_back(sprite);
  return shown;
}
// Those of them that are open: every locked one shows the lowest row of the strip.
int32_t OpenThumbnails() {
  int32_t lockedTop = 0;
  for (DxDraw::DxSprite* sprite : Thumbnails()) lockedTop = std::max(lockedTop, sprite->m_cell.source.top);
  int32_t open = 0;
  for (DxDraw::DxSprite* sprite : Thumbnails()) open += sprite->m_cell.source.top < lockedTop;
  return open;
}
// A picture over the whole screen, on top of everything.
bool PictureUp() {
  const std::vector<DxDraw::DxSprite*> sprites = ScreenChildren<DxDraw::DxSprite>();
  return !sprites.empty() && sprites.back()->IsShown() && sprites.back()->m_cell.width == 800 && Thumbnails().empty();
}

class DemoPlayTest : public ScreenPlayTest {
 protected:
  void SetUp() override {
    ScreenPlayTest::SetUp();
    story_test::ResetGameState();
    ResetStoryCalls();  // the real title
    std::filesystem::create_directories(driver.dataFolder().path() + "/save");
    system_.reset(OpenSafArchive(std::u16string(kDemo, kDemo + sizeof kDemo - 1) + u"/system.saf"));
    script_.reset(OpenDirArchive(std::u16string(kDemo, kDemo + sizeof kDemo - 1) + u"/script/data"));
    sound_.reset(OpenDirArchive(std::u16string(kDemo, kDemo + sizeof kDemo - 1) + u"/script/sound"));
    ASSERT_TRUE(system_ && script_ && sound_);
    g_scriptArchive = script_.get();
    g_soundArchive = sound_.get();
    systemPicture_.reset(static_cast<DxDraw::DxSurface32*>(LoadScriptImage(system_.get(), u"SYSTEM", false)));
    driverSystemPicture_ = g_systemImage;
    g_systemImage = systemPicture_.get();
    ReadGameConfig();
    driver.SetFrameLimit(20000);
    driver.Whenever([] { return true; }, [this] { NextStep(); });
  }
  void TearDown() override {
    g_systemImage = driverSystemPicture_;
    systemPicture_.reset();
    g_scriptArchive = g_soundArchive = nullptr;
    g_chrPositions.clear();
    g_chlPositions.clear();
    g_titleMenuX = g_titleMenuY = g_endingCount = 0;
    g_titleBgmName.clear();
    g_cgModeBgmName.clear();
    story_test::ResetGameState();
    ScreenPlayTest::TearDown();
  }

  struct Step {
    const char* what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  // The steps are taken in turn, each in the first frame in which it is ready, at least a few
  // frames after the one before.
  void Plan(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
  }
  void NextStep() {
    if (next_ >= steps_.size() || driver.frame() < notBefore_ || !steps_[next_].ready()) return;
    taken_.push_back(steps_[next_].what);
    steps_[next_++].act();
    notBefore_ = driver.frame() + 4;
  }
  void Click(POINT at, testing_support::Button button = testing_support::Button::kLeft) {
    driver.MovePointer(at.x, at.y);
    driver.Click(at.x, at.y, button);
  }

  std::vector<std::string> taken_;
  size_t next_ = 0;

 private:
  ComPtr<IArchive> system_, script_, sound_;
  ComPtr<DxDraw::DxSurface32> systemPicture_;
  DxDraw::DxSurface32* driverSystemPicture_ = nullptr;
  std::vector<Step> steps_;
  int32_t notBefore_ = 0;
};

TEST_F(DemoPlayTest, FromTheTitleIntoTheStoryAndThroughTheExtras) {
  const auto title = [] { return MenuUp(0); };
  std::u16string albumMusic, titleMusic;
  bool pictureShown = false;
  Plan({
      {"new game", title, [&] { Click(Row(1)); }},
      {"back to the title from the first page", story_test::InClickWait, [&] { driver.Request(1); }},
  });
  EXPECT_EQ(RunScenario(u"_start.txt", 0), 1);
  EXPECT_EQ(taken_.size(), 2u);

  Plan({
      {"extras", title, [&] { Click(Row(4)); }},
      {"the album", [] { return MenuUp(512); }, [&] { Click(Row(0)); }},
      {"the album's next page", [] { return !Thumbnails().empty() && OpenThumbnails() == 0; },  // page 1: none seen
       [&] {
         albumMusic = g_channelRequests[kMusicChannel].name;
         Click(POINT{620, 568});
       }},
      {"the picture seen in the first run", [] { return OpenThumbnails() == 1; }, [&] { Click(POINT{180, 180}); }},
      {"back from the picture", PictureUp,
       [&] {
         pictureShown = true;
         Click(POINT{400, 300}, testing_support::Button::kRight);
       }},
      {"out of the album", [] { return OpenThumbnails() == 1; }, [&] { Click(POINT{730, 568}); }},
      {"the replay", [] { return MenuUp(512); },
       [&] {
         titleMusic = g_channelRequests[kMusicChannel].name;
         Click(Row(1));
       }},
      {"out of the replay", [] { return !Thumbnails().empty(); },
       [&] { Click(POINT{400, 300}, testing_support::Button::kRight); }},
      {"back from the extras", [] { return MenuUp(512); }, [&] { Click(Row(5)); }},
      {"quit", title, [&] { Click(Row(5)); }},
  });
  EXPECT_EQ(RunScenario(u"_start.txt", 1), 0);
  EXPECT_EQ(taken_.size(), 12u) << (taken_.empty() ? "" : taken_.back());
  EXPECT_EQ(albumMusic, u"ALBUM");
  EXPECT_EQ(titleMusic, u"TITLE");
  EXPECT_TRUE(pictureShown);
}

// The whole story from its first page to each ending, as a player reads it: every page clicked on,
// the route's choices taken from the menus and the turn screens, until the ending goes back to the
// title. Nothing the story does may fail on the way, and each ending shows its own pictures.
TEST_F(DemoPlayTest, EveryRouteReadsThroughToItsEnding) {
  struct Route {
    const char* name;
    std::vector<int32_t> menuItems;   // in the order the menus come
    std::vector<int32_t> turnButtons;  // x inside the button chosen, in the order the turns come
    const char* ending;               // the base of the ending's pictures
  };
  const Route routes[] = {
      {"灯", {0}, {100, 100}, "EVA"},
      {"詩織", {1}, {307, 307}, "EVB"},
      {"the quiet one through the night market and the street", {0, 2}, {490, 600}, "EVD"},
  };
  g_storyCalls.titleScreen = [] { return 1; };  // each run a new game, from the first page
  // Drawn at "１６倍速", as a player on a slow machine would choose: the screen renders every 16th frame.
  const int32_t skipReload = g_screen->m_skipReload;
  g_screen->m_skipReload = g_screen->m_skipCounter = 15;
  const Route* route = nullptr;
  std::set<std::string> shown;  // the bases of the pictures the story showed
  size_t menu = 0, turn = 0;
  int32_t notBefore = 0;
  driver.Whenever([] { return g_bgState.state == 2; }, [&] { shown.insert(std::string(g_bgState.name, 3)); });
  driver.Whenever([&] { return route && driver.frame() >= notBefore; },
                  [&] {
                    POINT at{-1, -1};
                    if (story_test::InClickWait()) {
                      at = POINT{400, 300};
                    } else if (story_test::InMenu() && menu < route->menuItems.size()) {
                      at = POINT{400, story_test::MenuItemY(route->menuItems[menu++])};
                    } else if (story_test::InTurnSelection() && turn < route->turnButtons.size()) {
                      at = POINT{route->turnButtons[turn++], 350};
                    }
                    if (at.x < 0) return;
                    Click(at);
                    notBefore = driver.frame() + 4;
                  });
  for (const Route& each : routes) {
    SCOPED_TRACE(each.name);
    route = &each;
    shown.clear();
    menu = turn = 0;
    platform::DebugOutputCapture output;
    EXPECT_EQ(RunScenario(u"_start.txt", 0), 1) << "an ending goes back to the title";
    EXPECT_FALSE(driver.ReachedFrameLimit());
    EXPECT_EQ(menu, each.menuItems.size());
    EXPECT_EQ(turn, each.turnButtons.size());
    for (const char* ending : {"EVA", "EVB", "EVD"}) {
      EXPECT_EQ(shown.count(ending), std::string(ending) == each.ending ? 1u : 0u) << ending;
    }
    EXPECT_EQ(output.Text(), u"");
    driver.SetFrameLimit(driver.frame() + 20000);
  }
  g_screen->m_skipReload = g_screen->m_skipCounter = skipReload;
}

}  // namespace
}  // namespace screen_play_test
