#pragma once
// The game commands of ScriptStateNode_App::Execute, one function a command. Each returns the
// statement to run next.
#include <string_view>

#include "script/scr_gui/story/script_node_app.h"

// The sound name that stops a channel (ASCII case ignored): WAV and VOI "00".
constexpr std::u16string_view kStopSoundName = u"00";

// A text line; TOF.
TextScript::ScriptStateNode* ExecuteTextLine(ScriptStateNode_App& node);
TextScript::ScriptStateNode* ExecuteTextOff(ScriptStateNode_App& node);
// GRP; CHR and CHL.
TextScript::ScriptStateNode* ExecuteGraphic(ScriptStateNode_App& node);
TextScript::ScriptStateNode* ExecuteCharacter(ScriptStateNode_App& node);
TextScript::ScriptStateNode* ExecuteFlash(ScriptStateNode_App& node);
// END, END1, END2: never returns, the game goes back to the title.
[[noreturn]] void ExecuteEnding(ScriptStateNode_App& node);
TextScript::ScriptStateNode* ExecuteMusicOrVoice(ScriptStateNode_App& node);
TextScript::ScriptStateNode* ExecuteSoundEffect(ScriptStateNode_App& node);
TextScript::ScriptStateNode* ExecuteSceneFlag(ScriptStateNode_App& node);
