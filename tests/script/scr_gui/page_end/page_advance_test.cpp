// Skip and auto mode at a page end: whether a click is awaited, how long the page end waits first,
// and how the modes change.
#include "script/scr_gui/page_end/page_advance.h"

#include "script/scr_gui/story/read_pages.h"
#include "script/scr_gui/story/story_fixture.h"
#include "sound/stream_channel.h"

namespace story_test {
namespace {

enum class Input { kNone, kClick, kShiftHeld };

// A row sets the two modes, the setting, the page's read bit and one input, then gives the answer
// AwaitsClick must return, both modes afterwards and the frames it took.
struct AdvanceCase {
  const char* what;
  int32_t skip;
  int32_t autoMode;
  uint8_t textSkip1;
  bool pageRead;
  // In milliseconds, doubled for the auto wait: 600 gives 1200 ms, which is 72 frames at 60 a
  // second. 0 gives 100 ms, or 6 frames, and 1 gives 2 ms, which still costs a whole frame.
  int32_t holdDelay;
  Input input;  // a click is pressed in the wait's second frame
  bool awaits;
  int32_t skipAfter;
  int32_t autoAfter;
  int32_t frames;  // that the decision ran
};

constexpr int32_t kPage = 5;

// Skip mode 2 spends one frame before Shift decides: let go, it ends at frame 1; held, the 6
// frames of the pause follow, 7 together. A click pressed at frame 2 ends a wait at frame 3.
const AdvanceCase kCases[] = {
    {"skip stops before an unread page", 1, 0, 1, false, 0, Input::kNone, true, 0, 0, 0},
    {"skip passes a read page after 100 ms", 1, 0, 1, true, 0, Input::kNone, false, 1, 0, 6},
    {"TextSkip1 off skips unread pages too", 1, 0, 0, false, 0, Input::kNone, false, 1, 0, 6},
    {"a click during the pause stops skipping", 1, 0, 1, true, 0, Input::kClick, true, 0, 0, 3},
    {"Shift held keeps skip mode 2", 2, 0, 1, true, 0, Input::kShiftHeld, false, 2, 0, 7},
    {"Shift let go ends skip mode 2", 2, 0, 1, true, 0, Input::kNone, true, 0, 0, 1},
    {"another skip value waits", 5, 0, 1, true, 0, Input::kNone, true, 5, 0, 0},
    {"skip decides before auto", 1, 1, 1, false, 0, Input::kNone, true, 0, 1, 0},
    {"auto waits 100 ms for a hold delay of 0", 0, 1, 1, false, 0, Input::kNone, false, 0, 1, 6},
    {"auto waits twice the hold delay", 0, 1, 1, false, 1, Input::kNone, false, 0, 1, 1},
    {"auto waits 1200 ms for 600", 0, 1, 1, false, 600, Input::kNone, false, 0, 1, 72},
    {"a click during the auto wait ends auto mode", 0, 1, 1, false, 600, Input::kClick, true, 0, 0, 3},
    {"without a mode a click is awaited", 0, 0, 1, false, 0, Input::kNone, true, 0, 0, 0},
};

class PageAdvanceTest : public StoryTest {};

TEST_F(PageAdvanceTest, SkipAndAutoDecideWhetherAClickIsAwaited) {
  for (const AdvanceCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // Read bits outlast a row, so a page marked read by one row would count as read in the next.
    std::fill(std::begin(g_readPageBits), std::end(g_readPageBits), 0);
    if (c.pageRead) SetPageRead(kPage);
    g_settings.TextSkip1 = c.textSkip1;
    g_skipMode = c.skip;
    g_autoMode = c.autoMode;
    const int32_t start = driver.frame();
    if (c.input == Input::kClick) driver.At(start + 2, [&] { driver.Click(100, 100); });
    if (c.input == Input::kShiftHeld) driver.PressKey(testing_support::kKeyLeftShift);
    EXPECT_EQ(AwaitsClick(kPage, c.holdDelay), c.awaits);
    EXPECT_EQ(driver.frame() - start, c.frames);
    EXPECT_EQ(g_skipMode, c.skipAfter);
    EXPECT_EQ(g_autoMode, c.autoAfter);
    if (c.input == Input::kShiftHeld) driver.ReleaseKey(testing_support::kKeyLeftShift);
    // The predicate is never true, so the limit of 3 frames ends the run.
    driver.RunUntil([] { return false; }, 3);  // everything let go
  }
}

// A click during the voice ends auto mode but the answer stays false, whereas a click in the auto
// wait itself makes it true.
TEST_F(PageAdvanceTest, AutoWaitsForTheVoiceAndAClickDuringItEndsAuto) {
  WriteSound("voice/v1.ogg", 1.0);
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "clicked during the voice" : "voice played out");
    g_autoMode = 1;
    PlayBgmOrVoice(kVoiceChannel, u"v1", 0);
    ASSERT_EQ(IsStreamPlaying(GetStreamChannelId(kVoiceChannel)), 1);
    const int32_t start = driver.frame();
    if (click) driver.At(start + 10, [&] { driver.Click(100, 100); });
    EXPECT_FALSE(AwaitsClick(kPage, 0)) << "the auto wait passes without a second click";
    EXPECT_EQ(g_autoMode, click ? 0 : 1);
    if (click) {
      // Pressed at frame 10, the click ends the wait for the voice at frame 11; the auto wait for
      // a hold delay of 0 adds 6.
      EXPECT_EQ(driver.frame() - start, 11 + 6);
    } else {
      // This is a lower bound, as the stream may report its end some frames after the 60.
      EXPECT_GE(driver.frame() - start, 60 + 6) << "a second of voice, then the auto wait";
      EXPECT_EQ(IsStreamPlaying(GetStreamChannelId(kVoiceChannel)), 0);
    }
    // The clicked pass does not check that the voice has ended, so it is stopped here.
    StopStreamChannel(kVoiceChannel);
    driver.RunUntil([] { return false; }, 3);
  }
}

}  // namespace
}  // namespace story_test
