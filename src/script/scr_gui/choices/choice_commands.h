#pragma once
// The commands that let the player choose: SEL, a menu of up to three text items whose label the
// story goes on at, and SSL, the turn screen whose picture buttons choose a row of the IV tables.
#include "script/scr_gui/story/script_node_app.h"

// SEL and the SEL statements that directly follow it.
TextScript::ScriptStateNode* ExecuteChoiceMenu(ScriptStateNode_App& node);
TextScript::ScriptStateNode* ExecuteTurnScreen(ScriptStateNode_App& node);
