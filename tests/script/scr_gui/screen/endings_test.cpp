/*
 * Runs ShowEndingPictures frame by frame and checks its timing, its pictures, the closing music
 * fade and its clean-up. The fixture's two hooks drive each run: input presses buttons or raises a
 * request at given frames, and watch samples the screen or the volume. Frame totals are added up
 * from the parts, 17 frames for each fade, the hold, and 240 for the music. After a normal end as
 * after an exception, the counts of child windows and surfaces must be back at their starting
 * values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lib/exception.h"
#include "script/scr_gui/screen/ending_pictures.h"
#include "script/scr_gui/screen/game_screen_fixture.h"
#include "script/scr_gui/sound_request.h"
#include "script/script_exception.h"

namespace testing_support {
namespace {

// Starts the music and takes the baseline counts last, so that what the set-up itself creates is
// not mistaken for a leak. Only ed01 and ed02 exist, one as PNG and one as JPEG.
class EndingTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    Pictures({{u"ed01.png", SolidPng(8, 8, 0xFF0000)}, {u"ed02.jpg", SolidJpeg(8, 8, 0x0000FF)}});
    g_settings.BgmVolume = 100;
    g_settings.EnableBgm = 1;
    PlayBgmOrVoice(kMusicChannel, u"M01", 1);
    ASSERT_EQ(GetStreamState(GetStreamChannelId(kMusicChannel)), 1);
    childrenBefore = ChildCount(g_screen);
    liveBefore = DxDraw::DxSurface::LiveCount();
  }
  void TearDown() override {
    g_endingCount = 0;
    GameScreenTest::TearDown();
  }
  // The volume the music channel is set to now, or 1 when it plays nothing.
  static int32_t MusicVolume() {
    StreamChannel* channel = GetStreamChannel(kMusicChannel);
    int32_t volume = 1;
    if (channel->buffer) channel->buffer->GetVolume(&volume);
    return volume;
  }
  void ExpectNothingLeft() {
    EXPECT_EQ(ChildCount(g_screen), childrenBefore);
    EXPECT_EQ(DxDraw::DxSurface::LiveCount(), liveBefore);
  }

  int32_t childrenBefore = 0;
  int32_t liveBefore = 0;
};

TEST_F(EndingTest, EachPictureFadesInHoldsAndFadesOutThenTheMusicFades) {
  g_endingCount = 2;
  std::vector<int32_t> volumes;
  watch = [&](int) {
    // Only changes are recorded, so the first entry is the volume before the fade and the second
    // is its first step.
    if (volumes.empty() || volumes.back() != MusicVolume()) volumes.push_back(MusicVolume());
  };
  input = [](int frame, InputState& in) {
    // The first picture has faded in by frame 17 and is held 3 frames until the press at 20. It
    // fades out by 37, the second is in by 54, and the press at 60 ends a hold of 6.
    if (frame == 20 || frame == 60) in.pressed |= kInputDecide;  // each ends a hold
  };
  ShowEndingPictures();
  // 17 in, held until the press, 17 out; then 40 steps of 100 ms, six frames each.
  EXPECT_EQ(frames, 17 + 3 + 17 + 17 + 6 + 17 + 240);
  ASSERT_GE(volumes.size(), 3u);
  EXPECT_EQ(volumes[1], ToAttenuation(24)) << "the first step from level 25";
  EXPECT_EQ(volumes.back(), ToAttenuation(0));
  for (size_t i = 1; i < volumes.size(); ++i) EXPECT_LT(volumes[i], volumes[i - 1]);
  EXPECT_EQ(GetStreamChannelId(kMusicChannel), -1) << "the music channel stopped";
  ExpectNothingLeft();
}

TEST_F(EndingTest, MusicSwitchedOffStaysSilentThroughTheFade) {
  g_settings.EnableBgm = 0;
  // The channel goes on playing at no volume, so a fade that started from the normal level would
  // be heard and would show up in the samples.
  ApplyBgmVolume(0);
  g_endingCount = 1;
  std::vector<int32_t> volumes;
  watch = [&](int) { volumes.push_back(MusicVolume()); };
  input = [](int frame, InputState& in) {
    if (frame == 20) in.pressed |= kInputDecide;
  };
  ShowEndingPictures();
  // 1: the channel plays nothing.
  for (int32_t volume : volumes) EXPECT_TRUE(volume == 1 || volume == ToAttenuation(0)) << volume;
  EXPECT_EQ(GetStreamChannelId(kMusicChannel), -1);
}

TEST_F(EndingTest, TheLastHoldLasts20SecondsAndOnlyIt) {
  g_endingCount = 1;
  // What a frame's watch sees is what the frame before drew.
  const int looks[] = {9, 18, 17 + 1200, 17 + 1200 + 17 + 1};
  // The looks fall in the middle of the fade-in, just after it, at the end of the hold and just
  // after the fade-out.
  std::vector<uint32_t> seen;
  watch = [&](int frame) {
    for (int look : looks)
      if (look == frame) seen.push_back(ScreenRgb(4, 4));
  };
  ShowEndingPictures();
  // Nothing is pressed, so the hold runs its full 20 seconds, which is 1200 frames at 60 a second.
  EXPECT_EQ(frames, 17 + 1200 + 17 + 240);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_GT(seen[0] >> 16, 0x40u) << "half faded in";
  EXPECT_LT(seen[0] >> 16, 0xC0u);
  EXPECT_GE(seen[1], 0xFE0000u) << "level 255 of 256";
  EXPECT_EQ(seen[2], seen[1]) << "held";
  EXPECT_EQ(seen[3], 0u) << "faded out";
  ExpectNothingLeft();
}

TEST_F(EndingTest, NoEndingsShowNothingAndLeaveTheMusic) {
  g_endingCount = 0;
  ShowEndingPictures();
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(GetStreamState(GetStreamChannelId(kMusicChannel)), 1);
  EXPECT_EQ(MusicVolume(), ToAttenuation(MusicLevel(g_settings)));
}

TEST_F(EndingTest, ARequestOrAMissingPictureLeavesNothingBehind) {
  g_endingCount = 2;
  input = [](int frame, InputState&) {
    // At frame 30 the first picture is being held, as nothing was pressed, so the exception leaves
    // the function while a picture is still on screen.
    if (frame == 30) g_scriptRequest = 1;
  };
  EXPECT_THROW(ShowEndingPictures(), ScriptException);
  ExpectNothingLeft();
  input = nullptr;
  g_endingCount = 3;  // there is no "ed03"
  input = [](int frame, InputState& in) {
    // A press every 40 frames ends the holds of the first two pictures, so that the run gets as
    // far as the missing third.
    if (frame % 40 == 20) in.pressed |= kInputLeftButton;
  };
  try {
    ShowEndingPictures();
    ADD_FAILURE() << "no error";
  } catch (const ExceptionHandle& error) {
    // The message gives the name without an extension, since a picture may be found under more
    // than one.
    EXPECT_EQ(error.Message(), u"Script Error: file not found 'ed03'.");
  }
  ExpectNothingLeft();
}

}  // namespace
}  // namespace testing_support
