/*
 * Runs the picture fades headless and checks them frame by frame: how long a fade lasts, which
 * blend levels the picture layer goes through, and what the layer, the redraw flags and the screen
 * hold afterwards. SetUp builds a live GameScreen over a red picture, WatchLevels hooks the
 * per-frame callback to collect levels, and Ramp computes the sequence they must equal. The redraw
 * flags link one fade to the next: a colour fade or cut sets kPictureAfterColour, which makes
 * ShowPendingPicture take the slower ramp, and a completed show clears them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "script/scr_gui/screen/game_screen_fixture.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/script_exception.h"

namespace testing_support {
namespace {

class FadeTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    screen_ = std::make_unique<GameScreen>(group);
    // Red makes both directions visible: a fade to black lowers the red channel alone, a fade to
    // white raises the other two.
    PictureSurface()->Fill(nullptr, 0xFF0000, 255);
    g_pictureSprite->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
    Frame();
    // The set-up frame must not count in the totals the tests compare.
    frames = 0;
  }
  void TearDown() override {
    // The screen goes first, while the sound device and system image of the base fixture still
    // exist.
    screen_.reset();
    GameScreenTest::TearDown();
  }

  // The level of the fade's sprite (the picture's, or the one over it) in every frame.
  void WatchLevels() {
    levels.clear();
    watch = [this](int) {
      // A cross fade puts a second sprite last in the layer, so the last child is the one fading.
      // A frame whose sprite is not blended by level adds nothing, which is how 130 frames give
      // 129 levels.
      auto* top = dynamic_cast<DxDraw::DxSprite*>(g_layerGroups[kPictureLayer]->m_lastChild);
      if (top && top->m_blend.flags == BlendLevel) levels.push_back(top->m_blend.level);
    };
  }
  // The last value is the clamped end of the range. Ramp(255, -2) gives 255, 253 and so on to 1,
  // then -1 clamped to 0: 129 values. Ramp(0, 16) gives 0 to 240, then 256 clamped to 255: 17
  // values. The step must not be 0.
  static std::vector<int32_t> Ramp(int32_t from, int32_t step) {
    std::vector<int32_t> out;
    for (int32_t level = from;; level += step) {
      out.push_back(std::clamp(level, 0, 255));
      if (out.back() == (step > 0 ? 255 : 0)) return out;
    }
  }

  std::unique_ptr<GameScreen> screen_;
  std::vector<int32_t> levels;
};

TEST_F(FadeTest, ToBlackAndToWhiteIn129FramesAndOneToShowTheColour) {
  const struct {
    const char* name;
    void (*fade)();
    std::vector<int32_t> levels;
    uint32_t colour;
  } cases[] = {
      {"black", &FadeToBlack, Ramp(255, -2), 0x000000},
      {"white", &FadeToWhite, Ramp(0, 2), 0xFFFFFF},
  };
  for (const auto& c : cases) {
    g_redrawFlags = 0;
    frames = 0;
    WatchLevels();
    c.fade();
    EXPECT_EQ(frames, 130) << c.name;
    EXPECT_EQ(levels.size(), 129u) << c.name;
    EXPECT_EQ(levels, c.levels) << c.name;
    EXPECT_EQ(g_redrawFlags, kPictureAfterColour) << c.name;
    EXPECT_EQ(g_pictureSprite->m_blend.flags, BlendCopy) << c.name;
    EXPECT_EQ(ChildCount(g_layerGroups[kPictureLayer]), 1) << c.name;
    EXPECT_EQ(RgbOf(PictureSurface(), 10, 10), c.colour) << c.name;
    EXPECT_EQ(ScreenRgb(10, 10), c.colour) << c.name;
  }
}

TEST_F(FadeTest, HalfWayTheColourIsBetween) {
  int frame = 0;
  uint32_t seen = 0;
  watch = [&](int) {
    // The ramp starts at 0 and rises by 2, so the 65th frame has level 128, about 0x80 in blue.
    if (++frame == 65) seen = ScreenRgb(10, 10);
  };
  FadeToWhite();
  EXPECT_GT(seen & 0xFF, 0x60u);
  EXPECT_LT(seen & 0xFF, 0xA0u);
  EXPECT_GT(seen >> 16, 0xF0u) << std::hex << seen;  // red stays, blue and green come in
}

TEST_F(FadeTest, TheCutShowsTheColourInOneFrame) {
  g_redrawFlags = kPicturePending;
  CutToColour(0xFFFFFF);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(ScreenRgb(400, 300), 0xFFFFFFu);
  EXPECT_EQ(g_redrawFlags, kPicturePending | kPictureAfterColour);
}

TEST_F(FadeTest, APendingPictureCrossFadesInItsTime) {
  const struct {
    const char* name;
    int32_t redrawFlags;
    uint8_t displaySpeed;
    int32_t skipMode;
    int frames;
    std::vector<int32_t> levels;
  } cases[] = {
      {"after a picture", kPicturePending, 0, 0, 18, Ramp(0, 16)},
      {"after black or white", kPicturePending | kPictureAfterColour, 0, 0, 130, Ramp(0, 2)},
      {"effects at once", kPicturePending, 1, 0, 1, {}},
      {"skipping", kPicturePending | kPictureAfterColour, 0, 1, 1, {}},
      {"nothing pending", kPictureAfterColour, 0, 0, 0, {}},
  };
  uint32_t colour = 0x102030;
  for (const auto& c : cases) {
    // A new colour per case, so a picture left from the case before cannot pass for this one.
    g_composeSurface->Fill(nullptr, ++colour, 255);
    g_pictureSprite->Hide();  // as the turn screen leaves it
    g_redrawFlags = c.redrawFlags;
    g_settings.DisplaySpeed = c.displaySpeed;
    g_skipMode = c.skipMode;
    frames = 0;
    WatchLevels();
    ShowPendingPicture();
    EXPECT_EQ(frames, c.frames) << c.name;
    EXPECT_EQ(levels, c.levels) << c.name;
    EXPECT_EQ(ChildCount(g_layerGroups[kPictureLayer]), 1) << c.name;
    // With nothing pending the flags stay as they were and the picture is not replaced, so the
    // checks below do not apply.
    if (c.frames == 0) {
      EXPECT_EQ(g_redrawFlags, c.redrawFlags) << c.name;
      continue;
    }
    EXPECT_EQ(g_redrawFlags, 0) << c.name;
    EXPECT_TRUE(g_pictureSprite->IsShown()) << c.name;
    EXPECT_EQ(RgbOf(PictureSurface(), 0, 0), colour) << c.name;
    EXPECT_EQ(ScreenRgb(0, 0), colour) << c.name;
  }
}

TEST_F(FadeTest, ARequestDuringTheCrossFadeLeavesTheNewPictureShown) {
  g_composeSurface->Fill(nullptr, 0x00FF00, 255);
  g_redrawFlags = kPicturePending;
  input = [](int frame, InputState&) {
    if (frame == 5) g_scriptRequest = 2;
  };
  EXPECT_THROW(ShowPendingPicture(), ScriptException);
  EXPECT_EQ(ChildCount(g_layerGroups[kPictureLayer]), 1);
  EXPECT_EQ(RgbOf(PictureSurface(), 0, 0), 0x00FF00u);
  EXPECT_EQ(g_pictureSprite->m_blend.flags, BlendCopy);
  // Out of a fade to black the picture is drawn whole again, not dimmed.
  g_scriptRequest = 0;
  frames = 0;
  input = [](int frame, InputState&) {
    if (frame == 5) g_scriptRequest = 1;
  };
  EXPECT_THROW(FadeToBlack(), ScriptException);
  EXPECT_EQ(g_pictureSprite->m_blend.flags, BlendCopy);
  // The hook is removed before the next frame so that it cannot raise the request again.
  input = nullptr;
  Frame();
  EXPECT_EQ(ScreenRgb(0, 0), 0x00FF00u);
}

}  // namespace
}  // namespace testing_support
