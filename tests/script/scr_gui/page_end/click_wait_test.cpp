// The page end's click wait played headless: the blinking icon, the five window buttons, the
// right button hiding the window, Shift, the font change, the voice, and requests from the menu.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "dxdraw/screen/dx_screen.h"
#include "main/menu_state.h"
#include "script/message/dx_mess_view2.h"
#include "script/scr_gui/screen/game_screen_fixture.h"
#include "script/scr_gui/story/read_pages.h"
#include "script/scr_gui/story/save_menu_items.h"
#include "script/scr_gui/story/story_fixture.h"
#include "sound/stream_channel.h"

namespace story_test {
namespace {

using testing_support::Button;

// Inside each window button's screen rectangle.
constexpr int32_t kButtonX = 770;
// The buttons are 24 pixels apart, so index 2 lies at 450 + 48 = 498. The same index selects the
// button in m_buttons.
int32_t ButtonY(int32_t button) { return 450 + 24 * button; }

// What came up over the game: each box and the backlog counted when it appears.
struct Boxes {
  // Counts appearances, not frames. Tests that play several cases reset it before each one,
  // because SetUp runs only once for them.
  int32_t backlogs = 0;
  bool windowShownInBacklog = true;
  int32_t notices = 0;
  int32_t questions = 0;
};
Boxes g_boxes;

enum class Shown { kNone, kBacklog, kNotice, kQuestion };
// Known by the size of its text view, a child of the screen itself.
Shown ShownOverTheGame() {
  Shown shown = Shown::kNone;
  g_screen->ForEachChild([&](ssView* child) {
    if (const auto* view = dynamic_cast<const TextScript::DxMessView2*>(child)) {
      // The sizes are those of the boxes' text views, so a change to a box's layout has to be
      // followed here or its appearances go uncounted.
      if (view->GetWidth() == 576) shown = Shown::kBacklog;
      if (view->GetHeight() == 42) shown = Shown::kNotice;
      if (view->GetHeight() == 126) shown = Shown::kQuestion;
    }
    // Returning true keeps the enumeration going through the remaining children.
    return true;
  });
  return shown;
}

// Where the question box's answers are.
constexpr POINT kYes{330, 210};
constexpr POINT kNo{440, 210};

// Adds two things to the story fixture: a watcher that counts the boxes coming up over the game,
// and a runner that performs a list of actions during a click wait. Play() drives both, so the
// steps must be handed to InWait() before it is called.
class ClickWaitTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    g_boxes = Boxes{};
    const testing_support::Bytes faces = testing_support::SolidPng(144, 48, 0x808080);
    driver.WriteScriptFile("title/backlogface.png", std::string(faces.begin(), faces.end()));
    driver.Whenever([] { return true; },
                    [this] {
                      const Shown now = ShownOverTheGame();
                      // Only a change from the previous frame counts, so a box that stays up is
                      // counted once. After it closes, shown_ goes back to kNone and the same kind
                      // can be counted again.
                      if (now != shown_) {
                        if (now == Shown::kBacklog) {
                          ++g_boxes.backlogs;
                          g_boxes.windowShownInBacklog = g_messageWindow->IsShown();
                        }
                        if (now == Shown::kNotice) ++g_boxes.notices;
                        if (now == Shown::kQuestion) ++g_boxes.questions;
                      }
                      shown_ = now;
                    });
  }

  // Runs the actions one after the other, each a few frames after the one before, starting once
  // the first click wait is up.
  void InWait(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    step_ = 0;
    // Each call gets its own number, which the scheduled callbacks carry with them. A callback
    // left from an earlier run then no longer matches runs_ and cannot take a step from the new
    // list.
    const int32_t run = ++runs_;
    driver.When(InClickWait, [this, run] { NextStep(run); });
  }
  // The steps end with the wait; those left over from an earlier run do nothing.
  void NextStep(int32_t run) {
    if (run != runs_ || step_ == steps_.size() || !InClickWait()) return;
    // The index moves on before the action runs, so step_ counts the steps begun, including one
    // that ends the wait. Tests read it after Play() to learn which step did so.
    steps_[step_++]();
    driver.At(driver.frame() + 4, [this, run] { NextStep(run); });
  }
  void ClickButton(int32_t button) { ClickAt(kButtonX, ButtonY(button), Button::kLeft); }

  std::vector<std::function<void()>> steps_;
  size_t step_ = 0;
  Shown shown_ = Shown::kNone;
  int32_t runs_ = 0;
};

// DONE is set after the page break, so it tells whether the script went on past the wait: 1 when
// the page was ended, 0 when the run was left from it.
constexpr std::u16string_view kOnePage = u"あいう\n\n.PST DONE = 1\n";

TEST_F(ClickWaitTest, AClickOrDecideEndsThePageAndTheSaveItemsAreOnlyEnabledMeanwhile) {
  WriteScript(kOnePage);
  bool saveEnabled = false;
  bool variablesEnabled = false;
  // The menu has to be asked from within the wait. Both flags start as false, so a step that never
  // ran would fail the checks.
  InWait({[&] {
    saveEnabled = IsMenuCommandEnabled(kCmdSave);
    variablesEnabled = IsMenuCommandEnabled(kCmdVariables);
    driver.TapKey(testing_support::kKeyEnter);
  }});
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(driver.Variable(u"DONE"), 1);
  EXPECT_TRUE(saveEnabled);
  EXPECT_TRUE(variablesEnabled);
  EXPECT_FALSE(IsMenuCommandEnabled(kCmdSave));
  EXPECT_FALSE(IsMenuCommandEnabled(kCmdVariables));
}

TEST_F(ClickWaitTest, TheIconGoesOut200MsAfterTheWaitBeganAndBlinksEvery400) {
  WriteScript(kOnePage);
  std::vector<int32_t> changes;  // frames of the wait at which the icon changed
  int32_t first = -1;
  bool shown = true;
  driver.Whenever(InClickWait, [&] {
    if (first < 0) first = driver.frame();
    // Records only the frames at which visibility flips, counted from the first frame of the wait.
    // The icon goes out at 12, comes back at 24 and goes out again at 36, and the third change
    // then ends the wait.
    if (ClickWaitIcon()->IsShown() != shown) {
      shown = !shown;
      changes.push_back(driver.frame() - first);
    }
  });
  driver.When([&] { return changes.size() == 3; }, [&] { ClickAt(400, 300, Button::kLeft); });
  Play();
  // 200 ms are 12 ticks of 16.667 ms; the task sees each pass's frame before the pass looks.
  EXPECT_EQ(changes, (std::vector<int32_t>{12, 24, 36}));
}

TEST_F(ClickWaitTest, TheWindowButtons) {
  const struct Case {
    const char* what;
    int32_t button;
    int32_t skip, autoMode;  // after the run
    int32_t backlogs, notices, questions;
    bool ended;  // the click ended the wait
  } cases[] = {
      {"skip", kButtonSkip, 1, 0, 0, 0, 0, true},
      {"auto", kButtonAuto, 0, 1, 0, 0, 0, true},
      {"backlog", kButtonBacklog, 0, 0, 1, 0, 0, false},
      {"quick save", kButtonQuickSave, 0, 0, 0, 1, 0, false},
      {"quick load answered no", kButtonQuickLoad, 0, 0, 0, 0, 1, false},
  };
  WriteScript(u"あいう\n\n.PST DONE = 1\n");
  SetPageRead(1);  // so that the skip button shows
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_boxes = Boxes{};
    int32_t levelUnderPointer = 0;
    // What the button opened is closed: the backlog by the right button, the notice by a click,
    // the question by a click on "いいえ".
    const auto close = [&] {
      if (c.button == kButtonBacklog) driver.Click(kButtonX, ButtonY(c.button), Button::kRight);
      if (c.button == kButtonQuickSave) driver.Click(kButtonX, ButtonY(c.button));
      if (c.button == kButtonQuickLoad) ClickAt(kNo.x, kNo.y, Button::kLeft);
    };
    // The steps open the box, close it, move the pointer over the button, read its level some
    // frames later and end the page. Skip and auto end the wait at the first step, so the other
    // four never run and step_ stays at 1.
    InWait({[&] { ClickButton(c.button); }, close, [&] { driver.MovePointer(kButtonX, ButtonY(c.button)); },
            [&] { levelUnderPointer = g_messageWindow->m_buttons[c.button]->m_blend.level; },
            [&] { ClickAt(400, 300, Button::kLeft); }});
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(g_skipMode, c.skip);
    EXPECT_EQ(g_autoMode, c.autoMode);
    EXPECT_EQ(g_boxes.backlogs, c.backlogs);
    EXPECT_FALSE(g_boxes.windowShownInBacklog && c.backlogs) << "the window is hidden for the backlog";
    EXPECT_EQ(SlotExists(kQuickSlotFirst), c.notices > 0) << "the quick save is the newest quick slot";
    // A quick save left behind would make the slot check fail in the next case, which expects no
    // slot.
    DeleteSlot(kQuickSlotFirst);
    EXPECT_EQ(g_boxes.notices, c.notices);
    EXPECT_EQ(g_boxes.questions, c.questions);
    EXPECT_EQ(step_, c.ended ? 1u : 5u) << "the wait ended at the button's click";
    if (!c.ended) {
      EXPECT_EQ(levelUnderPointer, kButtonLevelLit);
    }
    // The modes outlast a run, so without this the next case would begin already skipping or in
    // auto mode.
    g_skipMode = g_autoMode = 0;
  }
}

TEST_F(ClickWaitTest, AQuickLoadAnsweredYesLoadsTheNewestQuickSlotWhenTheScriptHasItsPage) {
  WriteScript(kOnePage);
  WriteSlot(93, 1);
  WriteSlot(92, 5);  // newer, but the script has no page 5
  // With the unusable slot 92 as the newest, answering yes must leave the wait running, so a third
  // step is needed to end the page. Once that slot is deleted, the same answer leaves the wait by
  // itself.
  InWait({[&] { ClickButton(kButtonQuickLoad); }, [&] { ClickAt(kYes.x, kYes.y, Button::kLeft); },
          [&] { ClickAt(400, 300, Button::kLeft); }});
  EXPECT_EQ(Play(), 0) << "the newest quick slot cannot be loaded: no request";
  DeleteSlot(92);
  InWait({[&] { ClickButton(kButtonQuickLoad); }, [&] { ClickAt(kYes.x, kYes.y, Button::kLeft); }});
  EXPECT_EQ(Play(), 94) << "slot index 92, the slot numbered 93";
  EXPECT_EQ(g_loadRequestSlot, 92);
  // The load left the script at its wait, so the line after the page did not run this time.
  EXPECT_EQ(driver.Variable(u"DONE"), 0);
}

TEST_F(ClickWaitTest, AFailedQuickSaveShowsNoNotice) {
  WriteScript(kOnePage);
  const std::string folder = driver.dataFolder().path() + "/save";
  std::filesystem::remove_all(folder);
  // A plain file now stands where the save folder was, so nothing can be written below that path
  // and the quick save fails.
  driver.dataFolder().Write("save", "not a folder");
  InWait({[&] { ClickButton(kButtonQuickSave); }, [&] { ClickAt(400, 300, Button::kLeft); }});
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(g_boxes.notices, 0);
}

TEST_F(ClickWaitTest, TheSkipButtonHidesBeforeAnUnreadPageUntilTextSkip1IsTurnedOff) {
  WriteScript(kOnePage);
  bool hidden = false;
  bool shownAgain = false;
  InWait({[&] {
            hidden = !g_messageWindow->m_buttons[kButtonSkip]->IsShown();
            // Clicks where the hidden button would be. Had this ended the wait, step_ would be 1
            // at the end instead of 3.
            ClickButton(kButtonSkip);
          },
          [&] {
            g_settings.TextSkip1 = 0;
            // The bit announces the new setting to the running wait, which must act on it and
            // clear it again. It is combined with OR so that other pending changes survive.
            g_settingsChanged |= kChangedTextSkip1;
          },
          [&] {
            shownAgain = g_messageWindow->m_buttons[kButtonSkip]->IsShown();
            ClickButton(kButtonSkip);
          }});
  EXPECT_EQ(Play(), 0);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(shownAgain);
  EXPECT_EQ(g_settingsChanged & kChangedTextSkip1, 0);
  EXPECT_EQ(step_, 3u) << "the hidden button did nothing, the shown one ended the wait";
  EXPECT_EQ(g_skipMode, 1);
}

TEST_F(ClickWaitTest, TheRightButtonHidesTheWindowUntilTheNextClick) {
  // The first right click hides the window. A second click with the left button shows it and ends
  // the page at once, which takes two steps; with the right button it only shows it, so a third
  // step has to end the page.
  const struct {
    const char* what;
    Button second;
    size_t steps;  // taken until the wait ended
  } cases[] = {{"a left click brings it back and ends the page", Button::kLeft, 2},
               {"a right click only brings it back", Button::kRight, 3}};
  WriteScript(kOnePage);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool hidden = false;
    InWait({[&] { ClickAt(400, 300, Button::kRight); },
            [&] {
              hidden = !g_messageWindow->IsShown();
              ClickAt(400, 300, c.second);
            },
            [&] {
              EXPECT_TRUE(g_messageWindow->IsShown());
              ClickAt(400, 300, Button::kLeft);
            }});
    EXPECT_EQ(Play(), 0);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(step_, c.steps);
  }
}

TEST_F(ClickWaitTest, HoldingShiftEndsTheWaitAndSkipsUntilItIsLetGo) {
  WriteScript(u"あ\n\nい\n\nう\n\n.PST DONE = 1\n");
  // Pages count from 0, so these are the ones after the first wait. They are marked as read so
  // that skipping is not held up by unread text.
  for (const int32_t page : {1, 2, 3}) SetPageRead(page);
  driver.When(InClickWait, [&] { driver.PressKey(testing_support::kKeyLeftShift); });
  driver.When([] { return TextScript::g_currentPage == 2; },
              [&] {
                driver.ReleaseKey(testing_support::kKeyLeftShift);
                // Clicking begins only now; if it began earlier, clicks and not the held key could
                // end the first waits.
                ClickEveryWait();
              });
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(driver.Variable(u"DONE"), 1);
  EXPECT_EQ(clickWaitPages, (std::vector<int32_t>{0, 2})) << "page 1 passed while Shift was held";
  EXPECT_EQ(g_skipMode, 0) << "skip mode 2 ended with the key";
}

TEST_F(ClickWaitTest, LeavingByAClickStopsTheVoiceLeavingBySkipLetsItPlay) {
  // Five seconds is far longer than the page is up, so a silent channel on the second page means
  // that the voice was stopped and not that it ran out.
  WriteSound("voice/v1.ogg", 5.0);
  WriteScript(u".VOI v1\nあ\n\nい\n\n.PST DONE = 1\n");
  for (const bool skipping : {false, true}) {
    SCOPED_TRACE(skipping ? "skip" : "click");
    SetPageRead(1);
    // Starts as the opposite of the expected answer, so the check fails if the second page is
    // never reached.
    bool playingOnSecondPage = !skipping;
    // Skip mode comes on after the voice started with the line.
    if (skipping) driver.When([] { return g_messageWindow && g_messageWindow->IsShown(); }, [] { g_skipMode = 1; });
    driver.When([] { return TextScript::g_currentPage == 1; },
                [&] { playingOnSecondPage = GetStreamChannelId(kVoiceChannel) != kNoStream; });
    ClickEveryWait();
    Play();
    EXPECT_EQ(playingOnSecondPage, skipping);
  }
}

TEST_F(ClickWaitTest, AFontChangeDuringTheWaitWritesTheLineAgain) {
  // A name holding "#1" is shown as it is, when the line is written and when it is written again.
  std::u16string(u"山田").copy(g_heroFamilyName, kHeroNameUnits - 1);
  std::u16string(u"#1x").copy(g_heroGivenName, kHeroNameUnits - 1);
  WriteScript(u"は#2です\n\n.PST DONE = 1\n");
  POINT written{-1, -1}, cursor{-1, -1};
  InWait({[&] {
            written = g_messageWindow->m_textView->GetCursor();
            // Moving the cursor to the origin makes sure that finding it back at its old place can
            // only come from the line having been written again.
            g_messageWindow->m_textView->SetCursor(0, 0);
            g_settingsChanged |= kChangedFont;
          },
          [&] {
            cursor = g_messageWindow->m_textView->GetCursor();
            ClickAt(400, 300, Button::kLeft);
          }});
  Play();
  EXPECT_EQ(g_settingsChanged & kChangedFont, 0);
  EXPECT_GT(cursor.y, 0) << "from the second line";
  EXPECT_EQ(cursor.x, written.x) << "the newest line was written again, and only it";
  EXPECT_EQ(cursor.y, written.y);
}

TEST_F(ClickWaitTest, ARequestDuringTheWaitStopsTheVoiceFirst) {
  WriteSound("voice/v1.ogg", 5.0);
  WriteScript(u".VOI v1\nあ\n\n.PST DONE = 1\n");
  bool voiceStopped = false;
  int32_t requested = -1;
  InWait({[&] {
    driver.Request(1);
    // The frame is noted so that the check below waits for a later one; until then requested is -1
    // and its condition cannot hold.
    requested = driver.frame();
  }});
  // The request is thrown by the next frame step; the wait's last frame comes after it.
  driver.When([&] { return requested >= 0 && driver.frame() > requested; },
              [&] { voiceStopped = GetStreamChannelId(kVoiceChannel) == kNoStream; });
  EXPECT_EQ(Play(), 1);
  EXPECT_EQ(driver.Variable(u"DONE"), 0);
  EXPECT_TRUE(voiceStopped);
}

TEST_F(ClickWaitTest, SedWaitsLikeAPageEndOnlyInAReplayAndEndsIt) {
  WriteScript(u"\n.LAB SCENE\nあ\n.SED\n.PST AFTER = 1\nい\n\n");
  ClickEveryWait();
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(driver.Variable(u"AFTER"), 1) << "outside a replay SED does nothing";
  EXPECT_EQ(clickWaitPages, std::vector<int32_t>{1}) << "the page waited once, at its page break";

  // The first run recorded its wait too, so the list is emptied before the replay is examined.
  clickWaitPages.clear();
  // The lambda below captures nothing, so the result travels through a static. It is assigned
  // separately because a static's initialiser runs only once.
  static int32_t replayed;
  replayed = -1;
  g_storyCalls.titleScreen = [] {
    // The scene is played from within the title screen call. Replay mode is on only around Run(),
    // so what follows the call is no longer treated as a replay.
    TextScript::g_replayMode = 1;
    replayed = g_gameGroup->Run(g_gameGroup->FindLabel(u"SCENE")->page);
    TextScript::g_replayMode = 0;
    return 0;
  };
  // No page read yet, in memory and in "save00.dat".
  std::fill(std::begin(g_readPageBits), std::end(g_readPageBits), 0);
  // The first run marked page 1 as read. Both copies have to go, since otherwise the last check
  // could not tell that SED left the page unread.
  std::filesystem::remove(driver.dataFolder().path() + "/save00.dat");
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(replayed, 0) << "SED ended the replayed scene";
  EXPECT_EQ(clickWaitPages, std::vector<int32_t>{1}) << "SED waited for the line before it";
  EXPECT_EQ(driver.Variable(u"AFTER"), 0);
  EXPECT_EQ(IsPageRead(1), 0) << "SED marks no page read";
}

}  // namespace
}  // namespace story_test
