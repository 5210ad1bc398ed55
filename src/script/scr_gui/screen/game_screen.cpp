/*
 * Builds the views and surfaces a script run draws on, puts the recorded scene back and takes it
 * all down again. Build fills the globals that the other screen code draws through, and
 * RestoreScene needs them, so it comes second. Pictures are prepared in the compose surface and
 * reach the picture surface later, except a plain black or white, which is copied over at once.
 * Release undoes Build from any half-built state.
 */
#include "script/scr_gui/screen/game_screen.h"

#include "dxdraw/screen/dx_screen.h"
#include "main/frame_step.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_util.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/composite_picture.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/sound_request.h"

DxDraw::DxDrawGroup* g_gameRoot = nullptr;
DxDraw::DxDrawGroup* g_layerGroups[kLayerCount] = {};
DxDraw::DxSprite* g_pictureSprite = nullptr;
DxDraw::DxSurface* g_composeSurface = nullptr;
int32_t g_redrawFlags = 0;

namespace {

DxDraw::DxSurface* BlackSurface() {
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  surface->Create(kScreenWidth, kScreenHeight);
  surface->Fill(nullptr, 0, 255);
  return surface;
}

}  // namespace

GameScreen::GameScreen(ScriptStateGroup_App& group) {
  g_skipMode = 0;
  g_autoMode = 0;
  g_pageHasText = 0;
  group.debugJump = 0;
  // A constructor that throws gets no destructor call, so what Build had made is released here.
  try {
    Build();
    RestoreScene();
  } catch (...) {
    Release();
    throw;
  }
}

GameScreen::~GameScreen() { Release(); }

void GameScreen::Build() {
  g_gameRoot = new DxDraw::DxDrawGroup;
  g_screen->AddChild(g_gameRoot);
  for (DxDraw::DxDrawGroup*& layer : g_layerGroups) {
    layer = new DxDraw::DxDrawGroup;
    g_gameRoot->AddChild(layer);
  }
  pictureSurface_ = BlackSurface();
  g_pictureSprite = new DxDraw::DxSprite(pictureSurface_, nullptr, 0);
  g_layerGroups[kPictureLayer]->AddChild(g_pictureSprite);
  g_composeSurface = BlackSurface();
  // The screen starts black, so the first picture shown comes in with the slow colour fade.
  g_redrawFlags = kPictureAfterColour;

  g_messageWindow = new MessageWindow(800, 200, 8, 24, 44, 16);
  g_messageWindow->SetPosition(0, 400);
  TextScript::DxMessView2* text = g_messageWindow->m_textView;
  text->SetFont(32, 3, g_settings.FontName);
  text->SetFlags(text->GetFlags() | DxDraw::kTextMeasure);
  g_messageWindow->Hide();
  g_messageWindow->m_textSpeedBase = 10;
  g_layerGroups[kWindowLayer]->AddChild(g_messageWindow);
  MessageWindow::ApplyColour(g_settings);
}

void GameScreen::RestoreScene() {
  if (g_bgmState.state != 0) PlayBgmOrVoice(kMusicChannel, RecordName(g_bgmState), 1);
  // An effect that was not looping is not started again.
  if (g_se1State.state == kEffectLooping) PlaySe(kEffectChannel1, RecordName(g_se1State), 1);
  if (g_se2State.state == kEffectLooping) PlaySe(kEffectChannel2, RecordName(g_se2State), 1);
  switch (g_bgState.state) {
    case kBackgroundBlack:
    case kBackgroundWhite:
      // A plain colour goes straight to the picture surface and sets no pending bit, so no later
      // fade is needed to show it.
      g_redrawFlags |= kPictureAfterColour;
      g_composeSurface->Fill(nullptr, g_bgState.state == kBackgroundWhite ? 0xFFFFFF : 0, 255);
      pictureSurface_->Blt(0, 0, g_composeSurface, nullptr, nullptr, nullptr);
      g_pictureSprite->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
      break;
    case kBackgroundComposite:
      g_redrawFlags |= kPicturePending;
      DrawCompositePicture(RecordName(g_bgState));
      break;
    case kBackgroundCharacter:
      g_redrawFlags |= kPicturePending;
      DrawCharacterPicture(RecordName(g_bgState), kCharacterKindChr);
      break;
    default:
      break;
  }
  // Drawn after the background, so this character lies over it; with no background recorded it
  // stands on the black from Build.
  if (g_chlState.state != 0) {
    g_redrawFlags |= kPicturePending;
    DrawCharacterPicture(RecordName(g_chlState), kCharacterKindChl);
  }
}

// May run more than once, as after Close the destructor calls it again: pointers are tested before
// use and set to null after. The layer groups get no Destroy of their own here; their pointers are
// cleared once the root is gone.
void GameScreen::Release() {
  if (g_messageWindow) g_messageWindow->Destroy();
  g_messageWindow = nullptr;
  if (g_composeSurface) g_composeSurface->Release();
  g_composeSurface = nullptr;
  if (pictureSurface_) pictureSurface_->Release();
  pictureSurface_ = nullptr;
  if (g_pictureSprite) {
    g_pictureSprite->SetSurface(nullptr);
    g_pictureSprite->Destroy();
  }
  g_pictureSprite = nullptr;
  if (g_gameRoot) g_gameRoot->Destroy();
  g_gameRoot = nullptr;
  for (DxDraw::DxDrawGroup*& layer : g_layerGroups) layer = nullptr;
  StopAllChannels();
}

void GameScreen::Close() {
  Release();
  // Runs after Release, so an exception thrown from this frame finds nothing left to free.
  WaitFrame();
}
