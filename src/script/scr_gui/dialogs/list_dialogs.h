#pragma once
// Dialog 118 over the debug window: the live variables, or the scenes recorded in this run, one
// line each in a fixed-pitch font.
#include "platform/window_handle.h"

class ScriptStateGroup_App;

// Lines "%8s : %d", in the order of the variable table.
void VariableListDialog(platform::WindowHandle owner);
// Titled "シーン再生フラグ一覧".
void SceneFlagListDialog(platform::WindowHandle owner, const ScriptStateGroup_App& group);
