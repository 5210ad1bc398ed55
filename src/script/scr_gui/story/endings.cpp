// END, END1 and END2: the screen fades to black over everything, holds three seconds, shows the
// ending pictures (not for END1) and goes back to the title.
#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/screen/dx_sprite.h"
#include "main/frame_step.h"
#include "misc/input_wait.h"
#include "script/message/message_window.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/ending_pictures.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/script_exception.h"
#include "script/statement_kind.h"

namespace {

constexpr int32_t kBlackFadeStep = 5;
constexpr uint32_t kHoldMs = 3000;

}  // namespace

void ExecuteEnding(ScriptStateNode_App& node) {
  // Above the message window in its layer; it goes with the game screen.
  auto* black = new DxDraw::DxSurfaceSprite32(kScreenWidth, kScreenHeight);
  black->Fill(nullptr, 0, 255);
  g_layerGroups[kWindowLayer]->AddChild(black);
  black->m_blend.flags = BlendLevel;
  FadeSpriteLevel(black, 0, kBlackFadeStep);
  g_messageWindow->Hide();
  g_pageHasText = 0;
  WaitFrame();
  WaitInputTime(kHoldMs, 0);
  if (node.kind != TextScript::kKindEnd1) ShowEndingPictures();
  throw ScriptException{kScriptBackToTitle};
}
