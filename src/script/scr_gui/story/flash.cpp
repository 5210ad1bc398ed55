// FLS: the screen flashes white n times and stays white.
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/view_ptr.h"
#include "main/shell_globals.h"
#include "misc/input_wait.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/variables.h"

namespace {

constexpr uint32_t kFlashMs = 100;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

TextScript::ScriptStateNode* ExecuteFlash(ScriptStateNode_App& node) {
  const int32_t count = TextScript::GetNumericValue(node.ArgText(0), 0);
  // Over the whole game screen; it goes on every way out, a menu request included.
  ViewPtr<DxDraw::DxSurfaceSprite32> white(new DxDraw::DxSurfaceSprite32(kScreenWidth, kScreenHeight));
  white->Hide();
  white->Fill(nullptr, kWhite, 255);
  g_screen->AddChild(white.get());
  for (int32_t i = 0; i < count; ++i) {
    white->Show();
    WaitInputTime(kFlashMs, 0);
    if (i == count - 1) break;
    white->Hide();
    WaitInputTime(kFlashMs, 0);
  }
  white.reset();
  CutToColour(kWhite);
  return node.Next();
}
