// The title: its fades, each button's result, the prologue question, the load dialog, the results
// of the menu's requests, and the screen given back with the music stopped.
#include "script/scr_gui/title/title_screen.h"

#include <filesystem>

#include "main/frame_step.h"
#include "main/shell_hooks.h"
#include "platform/dialog_host.h"
#include "platform/local_time.h"
#include "script/scr_gui/saves/save_load_dialog.h"
#include "script/scr_gui/saves/slot_file.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/title/title_fixture.h"
#include "script/script_group.h"
#include "sound/stream_channel.h"
#include "support/dialog_driver.h"

namespace screen_play_test {
namespace {

using testing_support::Button;

// The fade in takes 16 frames, so an input at frame 20 comes after it, when the menu is drawn
// plainly.
constexpr int32_t kAfterFadeIn = 20;
constexpr POINT kYes{330, 210};  // the question box's answers
constexpr POINT kNo{440, 210};

class TitleScreenTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    std::fill(std::begin(g_readPageBits), std::end(g_readPageBits), 0);
    // A value the title does not produce in these tests, so a later 0 or 1 shows that the new game
    // button wrote it.
    g_skipPrologue = -1;
  }
  void TearDown() override {
    std::fill(std::begin(g_readPageBits), std::end(g_readPageBits), 0);
    g_skipPrologue = 0;
    // The load test points this at a script on its own stack, so the pointer must not outlast the
    // test.
    g_gameGroup = nullptr;
    SetShellHooks(ShellHooks{});
    TitleTest::TearDown();
  }
};

TEST_F(TitleScreenTest, FadesIn16FramesWithItsMusicAndOut16FramesWhenLeft) {
  struct Frame {
    int32_t level;
    uint32_t flags;
    int32_t sprites;
  };
  std::vector<Frame> frames;
  bool musicPlayed = false;
  driver.Whenever([] { return true; }, [&] {
    const std::vector<DxDraw::DxSprite*> sprites = TitleSprites();
    // Frames without a title sprite are not recorded, so frames[0] is the first one that shows the
    // title and the last entry is the end of the fade out.
    if (sprites.empty()) return;
    frames.push_back({sprites.front()->m_blend.level, sprites.front()->m_blend.flags, static_cast<int32_t>(sprites.size())});
    // Remembered once seen, because the channel is expected to be empty again by the time the
    // title returns.
    musicPlayed = musicPlayed || GetStreamChannelId(kMusicChannel) != kNoStream;
  });
  ClickRow(kAfterFadeIn, 5);
  EXPECT_EQ(TitleScreen(), 0);
  // Guards the indexes below: with more than 32 frames the two fades cannot overlap, and
  // frames[16] lies between them.
  ASSERT_GT(frames.size(), 32u);
  // The brightness moves by 17 a frame, which covers the range exactly: 17 * 15 is 255. The fade
  // in is counted from the front of the list and the fade out from its last 16 entries, where it
  // falls from 255 to 0.
  for (int32_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].level, 17 * i);
    EXPECT_EQ(frames[i].flags, BlendBrightness);
    EXPECT_EQ(frames[frames.size() - 16 + i].level, 255 - 17 * i);
    EXPECT_EQ(frames[frames.size() - 16 + i].flags, BlendBrightness);
  }
  EXPECT_EQ(frames[16].flags, BlendCopy) << "drawn plainly between the fades";
  EXPECT_EQ(frames[16].sprites, 7) << "the background and six buttons";
  EXPECT_TRUE(musicPlayed);
  EXPECT_EQ(GetStreamChannelId(kMusicChannel), kNoStream);
}

TEST_F(TitleScreenTest, TheButtonUnderThePointerShowsItsHoverCell) {
  std::vector<int32_t> cellTops;  // of the load button
  // Entry 0 is the background, so the button of row 2 is entry 1 + 2. The cell's top is read
  // before, during and after the hover; 992 is the hover cell and 704 the plain one, which has to
  // come back when the pointer leaves.
  const auto look = [&] { cellTops.push_back(TitleSprites()[1 + 2]->m_cell.source.top); };
  driver.At(kAfterFadeIn, look);
  driver.At(kAfterFadeIn + 1, [this] { driver.MovePointer(TitleRow(2).x, TitleRow(2).y); });
  driver.At(kAfterFadeIn + 3, look);
  driver.At(kAfterFadeIn + 4, [this] { driver.MovePointer(10, 10); });
  driver.At(kAfterFadeIn + 6, look);
  driver.At(kAfterFadeIn + 7, [this] { driver.TapKey(testing_support::kKeyEnter); });  // keys choose nothing
  ClickRow(kAfterFadeIn + 12, 5);
  EXPECT_EQ(TitleScreen(), 0);
  EXPECT_EQ(cellTops, (std::vector<int32_t>{704, 992, 704}));
}

TEST_F(TitleScreenTest, NewGameAsksToSkipThePrologueOnlyOnceItHasBeenRead) {
  const struct {
    const char* what;
    bool prologueRead;
    POINT answer;
    int32_t skip;
  } cases[] = {{"not read", false, {}, 0}, {"read, skipped", true, kYes, 1}, {"read, not skipped", true, kNo, 0}};
  // The expected values run 0, 1, 0 after the initial -1, so each pass has to change
  // g_skipPrologue and a stale value cannot satisfy it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ClearMessageBoxLog();
    g_readPageBits[kReadPageBytes - 1] = c.prologueRead ? 0x01 : 0x00;
    // The frame count carries on from one TitleScreen call to the next, so each pass schedules its
    // input relative to the current frame.
    const int32_t start = driver.frame();
    bool asked = false;
    ClickRow(start + kAfterFadeIn, 1);
    // Looks for the question one frame before the answer is clicked, while the box would still be
    // up.
    driver.At(start + kAfterFadeIn + 5, [&] { asked = TextView() != nullptr; });
    if (c.prologueRead) ClickAt(start + kAfterFadeIn + 6, c.answer.x, c.answer.y);
    EXPECT_EQ(TitleScreen(), 1);
    EXPECT_EQ(asked, c.prologueRead);
    EXPECT_EQ(g_skipPrologue, c.skip);
  }
}

TEST_F(TitleScreenTest, TheLoadButtonGivesTheSlotChosenAndACancelReturnsToTheMenu) {
  ScriptStateGroup_App script;
  script.Compile(platform::Utf16ToCp932(u"一\n\n二\n\n三\n"), "test.txt");
  g_gameGroup = &script;
  const int32_t page = TextScript::g_currentPage;
  // The slot is built as if the script stood on page 1. The real page is put back afterwards, so
  // the title itself does not run with the borrowed one.
  TextScript::g_currentPage = 1;
  const std::vector<uint8_t> slot = BuildSlotFile(u"", platform::SYSTEMTIME{});
  TextScript::g_currentPage = page;
  driver.dataFolder().Write("save/save05.dat", std::string(slot.begin(), slot.end()));

  int32_t dialogs = 0;
  testing_support::DialogScript cancelled({[&](platform::WindowHandle dialog) {
    ++dialogs;
    testing_support::ClickItem(dialog, platform::IDCANCEL);
  }});
  // The second click is on row 5 and counts only if the cancelled dialog led back to the menu; the
  // result 0 then comes from that button.
  ClickRow(kAfterFadeIn, 2);
  ClickRow(kAfterFadeIn + 5, 5);
  EXPECT_EQ(TitleScreen(), 0) << "back on the menu after the cancel, then quit";
  EXPECT_EQ(dialogs, 1);

  testing_support::DialogScript chosen({[](platform::WindowHandle dialog) {
    testing_support::ClickListItem(dialog, kSlotList, 4);
    testing_support::ClickItem(dialog, platform::IDOK);
  }});
  ClickRow(driver.frame() + kAfterFadeIn, 2);
  EXPECT_EQ(TitleScreen(), 6) << "slot 5 is index 4, the result 4 + 2";
}

TEST_F(TitleScreenTest, AMenuRequestEndsTheTitleWithItsResult) {
  // Static so that the hook's lambda can read it without a capture. It stays false throughout,
  // which is the state in which a step back has nothing to return to.
  static bool scriptRuns = false;
  // Code 3 appears twice to show what the hook decides: with it the request is dropped and the
  // later click quits with 0, without it the title ends with -1. A load adds 2 to the slot index,
  // so index 6 gives 8.
  const struct {
    const char* what;
    int32_t request;
    bool hooked;  // the program's test of a script running is there
    int32_t result;
  } cases[] = {{"back to the title", 1, false, -1},
               {"load slot 7", 2, false, 6 + 2},
               {"a step back with no script running is dropped", 3, true, 0},
               {"any other code", 3, false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so the hook of the third one is gone when the fourth runs.
    ShellHooks hooks;
    if (c.hooked) hooks.scriptRuns = [] { return scriptRuns; };
    SetShellHooks(hooks);
    g_loadRequestSlot = 6;
    const int32_t start = driver.frame();
    driver.At(start + kAfterFadeIn, [&] { driver.Request(c.request); });
    ClickRow(start + kAfterFadeIn + 5, 5);  // quits unless the request ended the title
    EXPECT_EQ(TitleScreen(), c.result);
  }
}

}  // namespace
}  // namespace screen_play_test
