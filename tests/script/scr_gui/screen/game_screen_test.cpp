/*
 * Checks what constructing a GameScreen makes from the recorded state and that nothing of it
 * remains afterwards. SetUp notes the screen's child count and the live surfaces, a test then runs
 * a screen in an inner scope or lets an exception end it, and ExpectReleased compares the counts
 * and looks for cleared globals and idle channels. The records must be set before the constructor
 * runs, because it composes the picture and restarts the sounds from them.
 */
#include "script/scr_gui/screen/game_screen.h"

#include <gtest/gtest.h>

#include "lib/exception.h"
#include "script/scr_gui/screen/game_screen_fixture.h"
#include "script/scr_gui/sound_request.h"

namespace testing_support {
namespace {

class GameScreenSetUp : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    // The sizes tell the layers apart: the 4x4 bases reach pixel (3, 3), while the smaller
    // pictures cover (0, 0) but not (3, 3).
    Pictures({{u"BGA0000.png", SolidPng(4, 4, 0x800000)},
              {u"BGA1000.png", SolidPng(2, 2, 0x008000)},
              {u"BGB000000.png", SolidPng(4, 4, 0x000080)},
              {u"BGB000004.png", SolidPng(1, 1, 0x808080)},
              {u"H010000.png", SolidPng(2, 2, 0x404040)},
              {u"BAD0000.jpg", Bytes(64, 0x11)}});
    // Counted after the base set-up, so the system image belongs to the expected remainder.
    childrenBefore = ChildCount(g_screen);
    liveBefore = DxDraw::DxSurface::LiveCount();
  }
  // Call it only when the screen is gone, since a live one keeps these globals set.
  void ExpectReleased() {
    EXPECT_EQ(ChildCount(g_screen), childrenBefore);
    EXPECT_EQ(DxDraw::DxSurface::LiveCount(), liveBefore);
    EXPECT_EQ(g_gameRoot, nullptr);
    EXPECT_EQ(g_pictureSprite, nullptr);
    EXPECT_EQ(g_composeSurface, nullptr);
    EXPECT_EQ(g_messageWindow, nullptr);
    for (DxDraw::DxDrawGroup* layer : g_layerGroups) EXPECT_EQ(layer, nullptr);
    for (int32_t channel = 0; channel < kStreamChannelCount; ++channel)
      EXPECT_EQ(GetStreamChannelId(channel), -1) << channel;
  }

  int32_t childrenBefore = 0;
  int32_t liveBefore = 0;
};

TEST_F(GameScreenSetUp, ANewGameStartsBlackAndSilentAndLeavesNothingBehind) {
  // Set to 1 first, so that the zeros below prove the constructor clears them.
  g_skipMode = g_autoMode = g_pageHasText = 1;
  group.debugJump = 1;
  const uint8_t base[4] = {10, 20, 30, 99};
  std::memcpy(g_settings.BaseColor, base, 4);
  {
    GameScreen screen(group);
    EXPECT_EQ(g_skipMode, 0);
    EXPECT_EQ(g_autoMode, 0);
    EXPECT_EQ(g_pageHasText, 0);
    EXPECT_EQ(group.debugJump, 0);
    EXPECT_EQ(g_gameRoot->m_parent, g_screen);
    EXPECT_EQ(ChildCount(g_gameRoot), kLayerCount);
    ssView* child = g_gameRoot->GetFirstChild();
    for (DxDraw::DxDrawGroup* layer : g_layerGroups) {
      EXPECT_EQ(static_cast<ssView*>(layer), child) << "in index order";
      child = child->GetNextSibling();
    }
    EXPECT_EQ(g_pictureSprite->m_parent, g_layerGroups[kPictureLayer]);
    EXPECT_EQ(g_pictureSprite->m_blend.flags, BlendCopy);
    EXPECT_EQ(PictureSurface()->GetWidth(), 800);
    EXPECT_EQ(g_composeSurface->GetRowCount(), 600);
    EXPECT_EQ(g_redrawFlags, kPictureAfterColour);
    MessageWindow* window = g_messageWindow;
    EXPECT_EQ(window->m_parent, g_layerGroups[kWindowLayer]);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->m_position[1], 400);
    EXPECT_EQ(window->m_textSpeedBase, 10);
    EXPECT_EQ(window->m_effect, TextScript::kMessEffectNone);
    EXPECT_EQ(window->m_textView->GetCharPitch().y, 35);
    EXPECT_EQ(window->m_textView->GetFlags(), TextScript::kMessViewDefaultFlags | DxDraw::kTextMeasure);
    EXPECT_EQ(window->m_background->m_blend.level, 99) << "tinted with the settings";
    Frame();
    EXPECT_EQ(ScreenRgb(400, 100), 0u);
    // Leaves only the frames drawn by Close in the count.
    frames = 0;
    screen.Close();
    EXPECT_EQ(frames, 1) << "one frame draws the emptied screen";
  }
  ExpectReleased();
}

TEST_F(GameScreenSetUp, TheRecordedPictureIsComposedForTheFirstText) {
  // BGA1000 stands for BGA0000 with BGA1000 over it: pixel (0, 0) shows the upper 2x2 picture and
  // (3, 3) the base. The flag value 3 joins the pending and after-colour flags: the composed
  // picture waits, so the visible one is still black. White is filled into both surfaces and
  // leaves nothing pending. A010000 is drawn from H010000, the face picture.
  const struct {
    const char* name;
    uint8_t background;
    const char* backgroundName;
    uint8_t chl;
    const char* chlName;
    int32_t redrawFlags;
    uint32_t compose00, compose33, picture00;
  } cases[] = {
      {"GRP of 7 characters", 2, "BGA1000", 0, "", 3, 0x008000, 0x800000, 0},
      {"GRP of 9 characters", 2, "BGB000004", 0, "", 3, 0x808080, 0x000080, 0},
      {"GRP of 8 characters draws nothing", 2, "BG001234", 0, "", 3, 0, 0, 0},
      {"white at once", 1, "", 0, "", 1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
      {"CHR over black", 3, "A010000", 0, "", 3, 0x404040, 0, 0},
      {"CHL over a GRP", 2, "BGA0000", 1, "A010000", 3, 0x404040, 0x800000, 0},
  };
  for (const auto& c : cases) {
    // Both records are rewritten in each round, so a CHL from one case cannot reach the next.
    SetRecord(g_bgState, c.background, c.backgroundName);
    SetRecord(g_chlState, c.chl, c.chlName);
    GameScreen screen(group);
    EXPECT_EQ(g_redrawFlags, c.redrawFlags) << c.name;
    EXPECT_EQ(RgbOf(g_composeSurface, 0, 0), c.compose00) << c.name;
    EXPECT_EQ(RgbOf(g_composeSurface, 3, 3), c.compose33) << c.name;
    Frame();
    EXPECT_EQ(ScreenRgb(0, 0), c.picture00) << c.name;
    screen.Close();
  }
  EXPECT_TRUE(BoxTexts().empty());
  ExpectReleased();
}

TEST_F(GameScreenSetUp, RecordedMusicAndLoopingEffectsPlayAgain) {
  SetRecord(g_bgmState, 1, "M01");
  SetRecord(g_se1State, 1, "door");  // played once: not again
  // State 2 marks a looping effect, and such an effect is restarted; for music state 1 is enough.
  SetRecord(g_se2State, 2, "rain");
  {
    GameScreen screen(group);
    EXPECT_EQ(GetStreamState(GetStreamChannelId(kMusicChannel)), 1);
    EXPECT_EQ(GetStreamChannelId(kEffectChannel1), -1);
    EXPECT_EQ(GetStreamState(GetStreamChannelId(kEffectChannel2)), 1);
    EXPECT_TRUE(GetStreamChannel(kEffectChannel2)->flags & kStreamLooping);
    EXPECT_EQ(std::u16string_view(g_channelRequests[kMusicChannel].name), u"M01");
  }
  ExpectReleased();
}

TEST_F(GameScreenSetUp, ANameFillingItsRecordIsReadTo30Bytes) {
  g_bgState.state = 2;
  // Written directly, because SetRecord would leave a terminating NUL. The resulting name is too
  // long to be a composite name, so no layer is looked up and no box appears.
  std::memset(g_bgState.name, 'B', sizeof(g_bgState.name));  // no NUL at all
  GameScreen screen(group);
  EXPECT_EQ(g_redrawFlags, kPictureAfterColour | kPicturePending);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(GameScreenSetUp, EveryWayOutReleasesIt) {
  try {
    // The constructor has finished here, so unwinding runs the destructor.
    GameScreen screen(group);
    throw ExceptionHandle(u"script", 1);  // a runtime error leaving the run
  } catch (const ExceptionHandle&) {
  }
  ExpectReleased();
  SetRecord(g_bgmState, 1, "M01");
  SetRecord(g_bgState, 2, "BAD0000");  // a picture that does not decode
  // An object whose constructor throws gets no destructor call, so the constructor itself has to
  // give back the layers, surfaces and channels made up to then.
  EXPECT_THROW(GameScreen screen(group), ExceptionHandle);
  ExpectReleased();
}

}  // namespace
}  // namespace testing_support
