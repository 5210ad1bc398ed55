#include "script/scr_gui/story/debug_jump.h"

#include "lib/debug.h"
#include "main/options.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/script_group_app.h"

TextScript::ScriptStateNode* TakePendingDebugJump(const ScriptStateNode_App& node, TextScript::ScriptStateNode* next) {
  ScriptStateGroup_App& group = *node.AppGroup();
  if (g_debugLevel == 0 || !group.debugJump) return next;
  group.debugJump = 0;
  CutToColour(0);
  if (TextScript::ScriptStateNode* target = group.FindLabel(group.debugLabel)) return target;
  // A label the script lacks would end the run; the story goes on where it was.
  DebugPrintf(u"debug jump: no label %s\n", group.debugLabel);
  return next;
}
