#pragma once
// The jump that the debug window asks for, taken after a page end, a choice or the turn screen.
#include "script/scr_gui/story/script_node_app.h"

// With a debug level and the group's flag set: the flag cleared, the screen cut to black, and the
// page break in front of the asked label in place of next (next when the script has no such
// label). Otherwise next.
TextScript::ScriptStateNode* TakePendingDebugJump(const ScriptStateNode_App& node, TextScript::ScriptStateNode* next);
