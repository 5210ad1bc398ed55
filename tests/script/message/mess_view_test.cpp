/*
 * Checks how a message view draws text character by character, waiting frames between characters,
 * and how the click icon waits for the player. The fixtures put a view on the screen of the
 * virtual clock; the input function changes g_input in a frame and the watch function looks at the
 * result. Since time moves only with frame steps, waits are measured exactly as frame counts.
 * PrintText and WaitClickIcon return only when done, so input during them has to come through
 * these functions.
 */
#include "script/message/dx_mess_view2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "act/act.h"
#include "platform/audio_device.h"
#include "act/act_ptr.h"
#include "main/input_state.h"
#include "main/shell_globals.h"
#include "script/message/click_icon.h"
#include "script/message/screen_fixture.h"
#include "script/script_exception.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "sound/support/ogg_fixture.h"
#include "support/temp_dir.h"

namespace testing_support {
namespace {

using TextScript::DxMessView2;
using TextScript::MessRecord;

constexpr uint32_t kWaitMs = 50;   // three frame ticks
constexpr int32_t kHalfWidth = 8;  // "A" at 16 pixels

uint32_t PixelOf(const DxDraw::DxSurface& surface, int32_t x, int32_t y) {
  uint32_t pixel;
  std::memcpy(&pixel, surface.PixelPtr(x, y), 4);
  return pixel;
}

class MessViewTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    view = new DxMessView2(400, 100);
    g_screen->AddChild(view);
    view->SetFont(16, 0, nullptr);
    g_input = InputState{};
  }
  void TearDown() override {
    // The functions may refer to locals of the finished test body, so they go before the base
    // teardown.
    input = nullptr;
    watch = nullptr;
    g_input = InputState{};
    ScreenTest::TearDown();
  }

  // The frames the text took, with the pen's x at each of them.
  int Print(std::u16string_view text, uint32_t waitMs = kWaitMs) {
    frames = 0;
    pens.clear();
    // Runs once per frame step, so a pen position is recorded as often as the character's wait
    // lasts in frames.
    watch = [this](int) { pens.push_back(view->GetCursor().x); };
    view->PrintText(0xFFFFFF, waitMs, text, callback, 0);
    watch = nullptr;
    return frames;
  }

  // Every pixel value the view's surface holds.
  std::set<uint32_t> Pixels() const {
    std::set<uint32_t> out;
    for (int32_t y = 0; y < view->GetHeight(); ++y)
      for (int32_t x = 0; x < view->GetWidth(); ++x) out.insert(PixelOf(*view, x, y));
    return out;
  }

  DxMessView2* view = nullptr;
  std::vector<int32_t> pens;
  TextScript::MessCallback callback = nullptr;
};

TEST_F(MessViewTest, TextAppearsCharacterByCharacterWithItsWaits) {
  EXPECT_EQ(Print(u"ABC"), 9);
  // The pen moves before the wait: all three frames of A already show x at 8.
  const std::vector<int32_t> expected = {8, 8, 8, 16, 16, 16, 24, 24, 24};
  EXPECT_EQ(pens, expected);
  EXPECT_EQ(Print(u"ABC", 0), 0) << "no wait at all";
  // The second text goes on where the first one stopped, which makes six half-width characters.
  EXPECT_EQ(view->GetCursor().x, 6 * kHalfWidth);
}

TEST_F(MessViewTest, KeysAndButtonsShortenTheWaits) {
  const struct {
    const char* name;
    uint32_t held;     // from the start and in every frame
    int pressFrame;    // a left click in that frame
    uint32_t pressed;
    int frames;
  } cases[] = {
      {"a click ends only its own character's wait", 0, 2, kInputLeftButton, 2 + 3 + 3},
      {"decide likewise", 0, 1, kInputDecide, 1 + 3 + 3},
      {"the middle button does not", 0, 1, kInputMiddleButton, 9},
      {"the right button held: a frame a character", kInputRightButton, 0, 0, 3},
      {"a Shift key held likewise", kInputLeftShift, 0, 0, 3},
      {"Ctrl held: no waits", kInputRightControl, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Held keys have to be in place before the first character. With Ctrl no frame is stepped at
    // all, so the input function would never get to set them.
    g_input.held = c.held;
    input = [&c](int frame, InputState& in) {
      in.held |= c.held;
      // Frames count from 1, so a pressFrame of 0 means no click.
      if (frame == c.pressFrame) in.pressed |= c.pressed;
    };
    // The pen would otherwise carry on from the case before and spoil the position check.
    view->SetCursor(0, 0);
    EXPECT_EQ(Print(u"ABC"), c.frames) << c.name;
    EXPECT_EQ(view->GetCursor().x, 3 * kHalfWidth) << c.name;
  }
}

int g_calls = 0;
// With an argument of 1 the sum is the number of calls.
void CountCall(intptr_t argument) { g_calls += static_cast<int>(argument); }

TEST_F(MessViewTest, ASurrogatePairIsOneCharacterWithOneWait) {
  g_calls = 0;
  frames = 0;
  view->PrintText(0xFFFFFF, kWaitMs, u"A\U0002000B", &CountCall, 1);
  EXPECT_EQ(g_calls, 2);
  // Two characters of three frames each; counting units instead would give nine.
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(view->GetCursor().x, kHalfWidth + 16);
  // A high half left at the end of a list draws nothing and waits for its low half.
  const std::u16string pair = u"\U0002000B";
  const MessRecord high[] = {{TextScript::kMessChar, pair[0]}, {TextScript::kMessEnd, 0}};
  const MessRecord low[] = {{TextScript::kMessChar, pair[1]}, {TextScript::kMessEnd, 0}};
  // The records are processed without waits here, so only the pen position matters.
  view->m_charWait = 0;
  view->ProcessRecords(high);
  EXPECT_EQ(view->GetCursor().x, kHalfWidth + 16);
  // The view keeps the high half between two calls and draws the full-width character once the low
  // half arrives, moving the pen from 24 to 40.
  view->ProcessRecords(low);
  EXPECT_EQ(view->GetCursor().x, kHalfWidth + 32);
}

TEST_F(MessViewTest, WithoutWaitsNeitherTheCallbackNorAWaitHappens) {
  g_calls = 0;
  view->m_charCallback = &CountCall;
  view->m_charCallbackArg = 1;
  const struct {
    const char* name;
    MessRecord first;
  } cases[] = {
      {"waits off", {TextScript::kMessWaits, 0}},
      {"wait 0", {TextScript::kMessWait, 0}},
  };
  for (const auto& c : cases) {
    // Both settings are put back for each case, so that a record of one case cannot affect the
    // next.
    view->m_charWait = kWaitMs;
    view->m_waitsOn = 1;
    const MessRecord records[] = {c.first, {TextScript::kMessChar, u'A'}, {TextScript::kMessEnd, 0}};
    frames = 0;
    view->ProcessRecords(records);
    EXPECT_EQ(frames, 0) << c.name;
    EXPECT_EQ(g_calls, 0) << c.name;
  }
}

TEST_F(MessViewTest, ColoursAreGivenAsPixelsHaveThem) {
  view->SetFlags(0);  // no shadow: only the text colour is drawn
  const struct {
    uint32_t colour;
    uint32_t pixel;  // blue, green, red, transparency from the low byte
  } cases[] = {{0x0000FF, 0x000000FF}, {0xFF0000, 0x00FF0000}, {0xFFFFFF, 0x00FFFFFF}};
  for (const auto& c : cases) {
    view->Clear(0);
    view->SetCursor(0, 0);
    view->PrintText(c.colour, 0, u"■", nullptr, 0);
    // Exactly two values are allowed: the cleared background with transparency 255, and the text
    // colour with transparency 0.
    EXPECT_EQ(Pixels(), (std::set<uint32_t>{0xFF000000u, c.pixel})) << std::hex << c.colour;
    // The view stores the colour with red and blue exchanged: 0x0000FF is read back as 0xFF0000.
    EXPECT_EQ(view->GetColor(), (c.colour & 0xFF) << 16 | (c.colour & 0xFF00) | c.colour >> 16);
  }
}

TEST_F(MessViewTest, ClearLeavesTheSurfaceTransparentWhateverItsColour) {
  view->PrintText(0xFFFFFF, 0, u"文字", nullptr, 0);
  view->Clear(0x123456);
  // The top byte is transparency, so 0xFF hides the pixel while its colour bits are still kept.
  EXPECT_EQ(Pixels(), std::set<uint32_t>{0xFF123456u});
}

TEST_F(MessViewTest, ANewViewAndItsFont) {
  DxMessView2 fresh(64, 32);
  EXPECT_EQ(fresh.GetFlags(), TextScript::kMessViewDefaultFlags);
  EXPECT_EQ(fresh.GetColor(), 0xFFFFFFu);
  EXPECT_EQ(fresh.m_blend.flags, BlendFlagSourceAlpha);
  EXPECT_EQ(fresh.GetWidth(), 64);
  EXPECT_EQ(fresh.GetHeight(), 32);
  // SetFont has to reset this spacing: the pitch expected below is 32, not 37. The line pitch is
  // the size plus the second argument, 32 + 3.
  fresh.m_context.xSpacing = 5;
  fresh.SetFont(32, 3, u"ＭＳ 明朝");
  EXPECT_EQ(fresh.GetCharPitch().x, 32);
  EXPECT_EQ(fresh.GetCharPitch().y, 35);
  fresh.SetFont(24, 0, nullptr);  // the old font goes; the sanitizer build sees a leak otherwise
  EXPECT_EQ(fresh.GetCharPitch().x, 24);
}

TEST_F(MessViewTest, AnExceptionInAWaitLeavesTheTextAndGivesTheFontBack) {
  input = [](int frame, InputState&) {
    // Frames 1 to 3 belong to A, so frame 4 is the first of B's wait. B is drawn by then and C is
    // not.
    if (frame == 4) g_scriptRequest = 1;  // back to the title, thrown by the next frame step
  };
  EXPECT_THROW(view->PrintText(0xFFFFFF, kWaitMs, u"ABC", nullptr, 0), ScriptException);
  EXPECT_EQ(view->GetCursor().x, 2 * kHalfWidth) << "the characters drawn stay";
  // Unwinding has to close the open drawing state, or the counts of the context and its font would
  // stay above 0.
  EXPECT_EQ(view->m_context.m_BeginCount, 0);
  EXPECT_EQ(view->m_context.pFont->GetBeginCount(), 0);
}

class ClickIconTest : public MessViewTest {
 protected:
  void SetUp() override {
    MessViewTest::SetUp();
    picture = static_cast<DxDraw::DxSurface32*>(DxDraw::CreateSurface(32));
    // The icon's cells are taken from this picture, at x 64 to 112 in steps of 16.
    picture->Create(128, 32);
    g_systemImage = picture;
    group = new DxDraw::DxDrawGroup;
    g_screen->AddChild(group);
    icon = new DxMessView2(200, 40);
    icon->SetPosition(100, 50);
    group->AddChild(icon);
  }
  void TearDown() override {
    input = nullptr;
    // The group goes first, with the views that may still use the picture, and only then the
    // picture is released.
    group->Destroy();
    g_systemImage = nullptr;
    picture->Release();
    MessViewTest::TearDown();
  }
  int32_t Children() {
    int32_t count = 0;
    // The callback's result is the running count, never 0; the walk continues on it, as the count
    // of 2 in the last test shows.
    group->ForEachChild([&](ssView*) { return ++count; });
    return count;
  }

  DxDraw::DxSurface32* picture = nullptr;
  DxDraw::DxDrawGroup* group = nullptr;
  DxMessView2* icon = nullptr;
};

TEST_F(ClickIconTest, TheIconTurnsEvery100MsUntilAClick) {
  std::vector<int32_t> cells;
  watch = [&](int) {
    // While it exists the icon sprite is the group's last child; the check skips frames in which
    // it is gone.
    auto* sprite = dynamic_cast<DxDraw::DxSprite*>(group->m_lastChild);
    if (sprite == icon || !sprite) return;
    // The icon stands at the lower right corner of the view: 100 + 200 and 50 + 40.
    EXPECT_EQ(sprite->m_position[0], 300);
    EXPECT_EQ(sprite->m_position[1], 90);
    if (cells.empty() || cells.back() != sprite->m_cell.source.left) cells.push_back(sprite->m_cell.source.left);
  };
  input = [](int frame, InputState& in) {
    if (frame == 5) in.pressed |= kInputRightButton;  // no end while the hold delay is 0
    if (frame == 33) in.pressed |= kInputLeftButton;
  };
  frames = 0;
  EXPECT_EQ(icon->WaitClickIcon(1, -1), kInputLeftButton);
  EXPECT_EQ(frames, 35) << "seen by the next run, which ends it, and the icon hidden by the one after";
  // A cell is listed only when it changes, and the final 64 shows the row starting over after 112.
  EXPECT_EQ(cells, (std::vector<int32_t>{64, 80, 96, 112, 64}));
  EXPECT_EQ(Children(), 1) << "the icon went with its task";
}

TEST_F(ClickIconTest, HoldingASkipKeyEndsItAfterTheHoldDelay) {
  icon->m_holdDelay = 200;
  input = [](int frame, InputState& in) {
    if (frame >= 3) in.held |= kInputLeftShift;
  };
  frames = 0;
  // The result names the button that ended the wait, and is 0 when holding a key ended it.
  EXPECT_EQ(icon->WaitClickIcon(0, -1), 0u);
  EXPECT_EQ(frames, 3 + 1 + 12 + 1) << "seen held by the next run, 200 ms, then the end";
}

TEST_F(ClickIconTest, AWatchedChannelThatStopsEndsItWithNoInput) {
  // Set up before InitSound and destroyed after ShutdownSound, so it covers the whole life of the
  // sound device.
  platform::ScopedPulledAudio pulled;
  SoundConfig config;
  ASSERT_EQ(InitSound(nullptr, &config), 0);
  TempDir dir;
  const std::vector<uint8_t> ogg = sound_test::EncodeTone(sound_test::Tone{});
  dir.Write("voice.ogg", std::string(ogg.begin(), ogg.end()));
  ASSERT_NE(PlayStream(nullptr, dir.File("voice.ogg"), 3, 0, 4096, 0, 0), -1);
  input = [](int frame, InputState& in) {
    if (frame == 4) StopStreamChannel(3);
    in.held |= kInputLeftShift;  // the hold delay is 0: holding does not end it
  };
  frames = 0;
  // The second argument is the watched channel. Stopping it in frame 4 takes the same two further
  // frames as a click.
  EXPECT_EQ(icon->WaitClickIcon(0, 3), 0u);
  EXPECT_EQ(frames, 6);
  ShutdownSound();
}

TEST_F(ClickIconTest, ATaskDeletedEarlyTakesItsIconWithIt) {
  // Making the task already adds the sprite, before any run; the owner then deletes the task
  // without running it.
  ActPtr act(icon->MakeClickIcon(0, -1));
  EXPECT_EQ(Children(), 2);
  EXPECT_EQ(group->m_lastChild != icon, true);
  act.reset();
  EXPECT_EQ(Children(), 1);
}

}  // namespace
}  // namespace testing_support
