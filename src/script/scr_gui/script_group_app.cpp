#include "script/scr_gui/script_group_app.h"

ScriptStateGroup_App::ScriptStateGroup_App() { sceneNames.reserve(kSceneNameReserve); }

void ScriptStateGroup_App::ClearSceneNames() {
  sceneNames.clear();
  sceneNames.reserve(kSceneNameReserve);
}
