// The commands that change the screen, played headless: GRP, CHR and CHL with their scene records
// and the seen pictures, BLACK and WHITE with and without fades, FLS, the three endings and the
// debug window's pending jump.
#include <algorithm>
#include <string>
#include <vector>

#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "main/options.h"
#include "platform/debug_output.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/story/seen_pictures.h"
#include "script/scr_gui/story/story_fixture.h"
#include "sound/stream_channel.h"

namespace story_test {
namespace {

// Plays short scripts without a real player and judges the commands by pixels, scene records,
// variables and frame counts. Handlers are registered before Play and fire while the story runs,
// mostly at a click wait. They copy what they see into locals, because the screen, the group and
// the records are released or emptied when the run ends; the checks then follow after Play
// returns. Simulated clicks carry the story past its waits.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;

class ScreenCommandsTest : public StoryTest {
 protected:
  // Makes a string of the name, so that comparisons look at the characters and not at addresses.
  std::string RecordName(const SaveStateRecord& record) const { return record.name; }
};

TEST_F(ScreenCommandsTest, APictureIsComposedAndShownWithTheNextLine) {
  WritePicture("RED0000", kRed);
  WriteScript(u".GRP red0000\n.GRP RED0000\nあ\n\n");
  uint32_t shown = 0;
  std::vector<std::u16string> seen;
  SaveStateRecord background{};
  driver.When(InClickWait, [&] {
    shown = driver.Pixel(400, 200);
    seen = *g_seenCgList;
    // A copy, since the run empties the records before Play returns.
    background = g_bgState;
  });
  ClickEveryWait();
  Play();
  EXPECT_EQ(shown, kRed);
  EXPECT_EQ(seen, std::vector<std::u16string>{u"RED"}) << "the base once, whatever its case";
  // State 2 is what GRP leaves. In the tests below CHR leaves 3, WHITE 1 and BLACK 0.
  EXPECT_EQ(background.state, 2);
  EXPECT_EQ(RecordName(background), "RED0000");
}

TEST_F(ScreenCommandsTest, CharacterPicturesKeepTheirRecords) {
  const struct {
    std::u16string_view script;
    uint8_t background;
    const char* backgroundName;
    uint8_t chl;
  } cases[] = {
      {u".GRP RED0000\n.CHL B010203\nあ\n\n", 2, "RED0000", 1},
      {u".GRP RED0000\n.CHL B010203\n.CHR A000000\nあ\n\n", 3, "A000000", 0},
  };
  for (const auto& c : cases) {
    WriteScript(c.script);
    SaveStateRecord background{}, chl{};
    driver.When(InClickWait, [&] {
      background = g_bgState;
      chl = g_chlState;
    });
    ClickEveryWait();
    Play();
    EXPECT_EQ(background.state, c.background);
    EXPECT_EQ(RecordName(background), c.backgroundName);
    EXPECT_EQ(chl.state, c.chl);
    // CHR takes over the background record and sets the CHL state to 0 but leaves the CHL name in
    // place, so the state tells whether the record counts.
    EXPECT_EQ(RecordName(chl), "B010203");
  }
}

TEST_F(ScreenCommandsTest, BlackAndWhiteFadeUnlessEffectsAreAtOnceOrThePlayerSkips) {
  const struct {
    const char* what;
    const char16_t* command;
    uint8_t displaySpeed;
    bool skipping;
    // Frames the command costs beyond the same script with a harmless PST in its place.
    int32_t extraFrames;
  } cases[] = {
      {"fade to white", u".GRP WHITE", 0, false, 130},
      {"white at once", u".GRP WHITE", 1, false, 1},
      {"fade to black", u".GRP BLACK", 0, false, 130},
      {"black at once while skipping", u".GRP BLACK", 0, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_settings.DisplaySpeed = c.displaySpeed;
    // Skip mode comes on with the first line, after the screen was built (which turned it off).
    const auto frames = [&](std::u16string_view command) {
      // Both scripts have the same two lines around the command, so the time spent on text cancels
      // out in the subtraction.
      WriteScript(u"あ\n" + std::u16string(command) + u"\nい\n\n");
      if (c.skipping) driver.When([] { return g_messageWindow && g_messageWindow->IsShown(); }, [] { g_skipMode = 1; });
      return FramesToFirstWait();
    };
    // Measured anew for each case, because display speed and skip mode also change how long the
    // lines take.
    const int32_t plain = frames(u".PST X = 1");
    uint32_t colour = 1;
    uint8_t state = 9;
    // Registered after the plain run, so that it sees the wait of the run with the command. The
    // starting values 1 and 9 match no expected result.
    driver.When(InClickWait, [&] {
      colour = driver.Pixel(400, 200);
      state = g_bgState.state;
    });
    EXPECT_EQ(frames(c.command) - plain, c.extraFrames);
    const bool white = std::u16string_view(c.command) == u".GRP WHITE";
    EXPECT_EQ(colour, white ? kWhite : 0);
    EXPECT_EQ(state, white ? 1 : 0);
  }
}

// The white sprite of a flash: the last child of the screen while it flashes.
DxDraw::DxSurfaceSprite32* FlashSprite() {
  // The cast gives null when the last child is of another type, so callers must test the result.
  return g_screen->m_lastChild ? dynamic_cast<DxDraw::DxSurfaceSprite32*>(g_screen->m_lastChild) : nullptr;
}

TEST_F(ScreenCommandsTest, FlsFlashesWhiteForTheCountAndLeavesTheScreenWhite) {
  int32_t flashes = 0;
  int32_t whiteFrames = 0;
  bool shown = false;
  driver.Whenever([] { return true; },
                  [&] {
                    DxDraw::DxSurfaceSprite32* white = FlashSprite();
                    const bool now = white && white->IsShown();
                    // Counts the change from hidden to shown, so a flash lasting several frames
                    // counts once.
                    if (now && !shown) ++flashes;
                    whiteFrames += now;
                    shown = now;
                  });
  const struct {
    std::u16string_view script;
    int32_t flashes;
  } cases[] = {{u".FLS 0\nあ\n\n", 0}, {u".FLS 3\nあ\n\n", 3}, {u".PST N = 2\n.FLS N\nあ\n\n", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flashes);
    WriteScript(c.script);
    // The per-frame handler stays registered through all cases, so its counters are cleared before
    // each run.
    flashes = whiteFrames = 0;
    uint32_t colour = 0;
    driver.When(InClickWait, [&] { colour = driver.Pixel(400, 200); });
    ClickEveryWait();
    Play();
    EXPECT_EQ(flashes, c.flashes);
    // At 60 frames a second 100 ms are 6 frames, so three flashes give 18.
    EXPECT_EQ(whiteFrames, 6 * c.flashes) << "100 ms each";
    // Holds for .FLS 0 as well: the screen turns white without a single flash.
    EXPECT_EQ(colour, kWhite);
  }
}

TEST_F(ScreenCommandsTest, EndingsGoBackToTheTitleAndOnlyEnd1LeavesOutThePictures) {
  WritePicture("ed01", kGreen);
  g_endingCount = 1;
  bool pictureShown = false;
  // Faded in whole: a level of 255 is just short of the picture's own colour.
  const auto green = [&] { return driver.Pixel(400, 300) == (kGreen & 0x00FE00); };
  // The flag limits this to one click per ending; the loop clears it before the next run.
  driver.Whenever([&] { return !pictureShown && green(); },
                  [&] {
                    driver.Click(400, 300);  // the last picture is held until a click
                    pictureShown = true;
                  });
  for (const std::u16string_view ending : {u".END\n", u".END1\n", u".END2 x\n"}) {
    SCOPED_TRACE(std::string(ending.begin(), ending.end() - 1));
    WriteScript(u"あ\n" + std::u16string(ending) + u".PST AFTER = 1\n");
    pictureShown = false;
    const int32_t start = driver.frame();
    EXPECT_EQ(Play(), 1);
    // 52 frames of fade and 180 of waiting, three seconds at 60 frames a second, make at least
    // 232.
    EXPECT_GE(driver.frame() - start, 52 + 180) << "the fade to black and the three seconds";
    EXPECT_EQ(pictureShown, ending != u".END1\n");
    // The statement after the ending must not run.
    EXPECT_EQ(driver.Variable(u"AFTER"), 0);
  }
  g_endingCount = 0;
}

TEST_F(ScreenCommandsTest, ThePendingDebugJumpIsTakenAtThePageEnd) {
  WriteScript(u"あ\n\n.PST SKIPPED = 1\nい\n\n.LAB TARGET\n.PST JUMPED = 1\nう\n\n");
  const struct {
    const char* what;
    int32_t debugLevel;
    const char16_t* label;
    // TARGET also lies on the normal path, so JUMPED is 1 either way and SKIPPED alone tells
    // whether the jump was taken.
    int32_t skipped, jumped;
  } cases[] = {
      {"taken", 1, u"TARGET", 0, 1},
      {"without a debug level the flag waits", 0, u"TARGET", 1, 1},
      {"a label the script lacks", 1, u"NOWHERE", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_debugLevel = c.debugLevel;
    driver.When(InClickWait, [&] {
      // Cleared first because copy writes no terminating zero.
      std::fill(std::begin(g_gameGroup->debugLabel), std::end(g_gameGroup->debugLabel), u'\0');
      std::u16string(c.label).copy(g_gameGroup->debugLabel, ScriptStateGroup_App::kDebugLabelUnits - 1);
      g_gameGroup->debugJump = 1;
    });
    ClickEveryWait();
    platform::DebugOutputCapture debug;
    Play();
    // With an unknown label the story simply goes on to the next page, so SKIPPED is set.
    EXPECT_EQ(driver.Variable(u"SKIPPED"), c.skipped);
    EXPECT_EQ(driver.Variable(u"JUMPED"), c.jumped);
  }
}

TEST_F(ScreenCommandsTest, NotifyClosesTheWindowAndForgetsTheChannelsOrLoadsAScript) {
  WriteSound("bgm/theme.ogg", 2.0);
  WriteScript(u".WAV theme\nあ\n\n");
  // The flags start opposite to what is expected, so a handler that never ran cannot pass.
  intptr_t closed = 0, unknown = 1;
  bool hidden = false, silent = false, forgotten = false;
  std::string loaded;
  driver.When(InClickWait, [&] {
    closed = g_gameGroup->Notify(ScriptStateGroup_App::kNotifyCloseWindow, 0, 0);
    hidden = !g_messageWindow->IsShown();
    silent = GetStreamChannelId(kMusicChannel) == kNoStream;
    forgotten = g_channelRequests[kMusicChannel].name[0] == 0;
    const auto text = reinterpret_cast<char*>(
        g_gameGroup->Notify(ScriptStateGroup_App::kNotifyLoadScript, reinterpret_cast<intptr_t>(u"_start.txt"), 0));
    loaded = text;
    // The script text comes back as an array that the caller owns; it is freed once copied into
    // the string.
    delete[] text;
    // A code that Notify does not handle gives 0.
    unknown = g_gameGroup->Notify(0x5002, 0, 0);
  });
  ClickEveryWait();
  Play();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(silent);
  EXPECT_TRUE(forgotten);
  EXPECT_EQ(loaded.substr(0, 10), ".WAV theme");
  EXPECT_EQ(unknown, 0);
}

}  // namespace
}  // namespace story_test
