#pragma once
// The game screen, the part of the view tree that exists while a scenario script runs: 24 layer
// groups under a root on the screen, the picture sprite showing the current picture, the compose
// surface in which the next one is prepared, and the message window. GameScreen builds it and
// brings back the scene a load recorded; it releases it on every way out of the run.
#include <cstdint>

#include "dxdraw/screen/dx_draw_view.h"
#include "dxdraw/screen/dx_sprite.h"
#include "script/message/message_window.h"

class ScriptStateGroup_App;

constexpr int32_t kLayerCount = 24;
constexpr int32_t kPictureLayer = 0;  // the picture sprite and the cross-fade
constexpr int32_t kWindowLayer = 23;  // the message window, the choice menu, the ending's black
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

// Bits of g_redrawFlags.
enum : int32_t {
  kPictureAfterColour = 1,  // the screen was last turned black or white
  kPicturePending = 2,      // a new picture waits in the compose surface
};

// All NULL while no scenario script runs.
extern DxDraw::DxDrawGroup* g_gameRoot;
extern DxDraw::DxDrawGroup* g_layerGroups[kLayerCount];
// Shows the picture surface, which the game screen owns (the sprite holds no reference).
extern DxDraw::DxSprite* g_pictureSprite;
extern DxDraw::DxSurface* g_composeSurface;
extern int32_t g_redrawFlags;
// g_messageWindow: script/message/message_window.h.

// The surface the picture sprite shows.
inline DxDraw::DxSurface* PictureSurface() { return g_pictureSprite ? g_pictureSprite->m_source : nullptr; }

class GameScreen {
 public:
  // Builds the screen (the modes and the group's pending jump reset first), starts the recorded
  // music and looping effects and composes the recorded picture, to be shown with the first text.
  explicit GameScreen(ScriptStateGroup_App& group);
  // Releases what is still built, without a frame: it may run while an error passes.
  ~GameScreen();
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // The end of a run: everything released, the four channels stopped, one frame to draw the
  // emptied screen.
  void Close();

 private:
  void Build();
  void RestoreScene();
  void Release();

  DxDraw::DxSurface* pictureSurface_ = nullptr;
};
