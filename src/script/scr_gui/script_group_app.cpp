#include "script/scr_gui/script_group_app.h"

#include "main/shell_util.h"
#include "script/message/message_window.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/story/backlog_lines.h"
#include "script/scr_gui/story/scenario_run.h"
#include "script/scr_gui/story/script_node_app.h"
#include "script/script_exception.h"
#include "script/variables.h"

namespace {

constexpr int32_t kResultLoadBase = 2;

// The page on screen starts again as a load of it would: the variables it began with, the scene
// as the records hold it, and without the lines it had added to the backlog.
int32_t RestartCurrentPage() {
  using namespace TextScript;
  ClearGameVariables();
  for (const auto& [hash, record] : g_variableSnapshot) g_variableTable.emplace(hash, CopyVariableRecord(*record));
  DropPageBacklog();
  return g_currentPage == 0 ? ScriptStateGroup::kFirstStatement : g_currentPage;
}

void CloseMessageWindowAtOnce() {
  if (!g_messageWindow) return;
  const int32_t effect = g_messageWindow->m_effect;
  g_messageWindow->m_effect = TextScript::kMessEffectNone;
  g_messageWindow->Close();
  g_messageWindow->m_effect = effect;
}

}  // namespace

ScriptStateGroup_App::ScriptStateGroup_App() { sceneNames.reserve(kSceneNameReserve); }

void ScriptStateGroup_App::ClearSceneNames() {
  sceneNames.clear();
  sceneNames.reserve(kSceneNameReserve);
}

TextScript::ScriptStateNode* ScriptStateGroup_App::CreateNode() { return NewNode<ScriptStateNode_App>(); }

int32_t ScriptStateGroup_App::Run(int32_t page) {
  debugJump = 0;
  // What a step back on the first page goes back to.
  TextScript::SnapshotVariables();
  KeepPageBacklog();
  int32_t result = RunOnGameScreen(page);
  while (result == kResultStepBack) result = RunOnGameScreen(RestartCurrentPage());
  switch (result) {
    case 1:
      return 1;
    case 2:
      return g_loadRequestSlot + kResultLoadBase;
    default:
      return 0;
  }
}

int32_t ScriptStateGroup_App::RunOnGameScreen(int32_t page) {
  GameScreen screen(*this);
  const int32_t result = ScriptStateGroup::Run(page);
  try {
    screen.Close();
  } catch (const ScriptException& exception) {
    // The run is over: a step back has no page to go back to.
    if (exception.code != kScriptStepBack) throw;
  }
  return result;
}

intptr_t ScriptStateGroup_App::Notify(int32_t code, intptr_t a, intptr_t) {
  switch (code) {
    case kNotifyCloseWindow:
      CloseMessageWindowAtOnce();
      StopAllChannels();
      for (ChannelRequest& request : g_channelRequests) request.name[0] = 0;
      return 1;
    case kNotifyLoadScript:
      return reinterpret_cast<intptr_t>(LoadScriptFile(reinterpret_cast<const char16_t*>(a)).release());
    default:
      return 0;
  }
}
