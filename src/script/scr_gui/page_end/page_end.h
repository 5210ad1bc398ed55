#pragma once
// The end of a page: a page break, which marks the page read, or SED, which ends a replayed scene.
// Unless skip or auto mode lets it pass, the page's text waits for the player's click; then the
// text goes, the variables are snapshot for a save and the current page moves on.
#include "script/scr_gui/story/script_node_app.h"

// A page break, or SED (nothing outside a scene replay).
TextScript::ScriptStateNode* ExecutePageEnd(ScriptStateNode_App& node);
