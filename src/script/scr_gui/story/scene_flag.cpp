// SFS: records a scene name for the replay screen.
#include "lib/ascii_case.h"
#include "script/ascii_text.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/story/game_commands.h"

TextScript::ScriptStateNode* ExecuteSceneFlag(ScriptStateNode_App& node) {
  const std::u16string_view name = node.ArgText(0);
  std::vector<std::u16string>& names = node.AppGroup()->sceneNames;
  // Names are stored upper-cased and compared without case, so "sc1" after "SC1" adds nothing and
  // the order of first recording stays.
  if (!ContainsIgnoringAsciiCase(names, name)) names.push_back(TextScript::UpperAscii(name));
  return node.Next();
}
