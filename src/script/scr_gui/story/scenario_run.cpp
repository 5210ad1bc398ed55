#include "script/scr_gui/story/scenario_run.h"

#include <optional>
#include <string>

#include "archive/archive.h"
#include "lib/debug.h"
#include "lib/exception.h"
#include "main/main_menu.h"
#include "main/menu_state.h"
#include "main/shell_globals.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/story/read_pages.h"
#include "script/scr_gui/story/scene_records.h"
#include "script/scr_gui/story/story_calls.h"
#include "script/script_exception.h"
#include "script/variables.h"

namespace {

constexpr std::u16string_view kIvTableName = u"iv.txt";
constexpr std::u16string_view kPrologueEndLabel = u"PRSK";
constexpr int32_t kResultEndGame = 0;
constexpr int32_t kResultTitle = 1;
constexpr int32_t kFirstLoadResult = 2;
constexpr int32_t kTitleAgain = -1;
constexpr int32_t kTitleQuit = 0;

// The page break in front of "PRSK"; the first statement when the label is missing or has no page
// break in front of it.
int32_t PrologueEndPage(ScriptStateGroup_App& group) {
  try {
    if (const TextScript::ScriptStateNode* node = group.FindLabel(kPrologueEndLabel)) return node->page;
    DebugPrintf(u"%s: no label %s, the game starts at its beginning\n", group.file, kPrologueEndLabel);
  } catch (const TextScript::ScriptError2& error) {
    DebugPrintf(u"%s(%d): %s\n", group.file, error.line, error.Message());
  }
  return TextScript::ScriptStateGroup::kFirstStatement;
}

// The part of a run that its errors end: the start chosen (title, new game or slot) and the script
// played.
int32_t PlayScenario(ScriptStateGroup_App& group, int32_t previous) {
  EnableMenuCommand(kCmdTitle, true);
  g_skipPrologue = 0;
  int32_t start = previous;
  if (previous < kFirstLoadResult) {
    const int32_t choice = g_storyCalls.titleScreen();
    if (choice == kTitleAgain) return kResultTitle;
    if (choice == kTitleQuit) return kResultEndGame;
    start = choice >= kFirstLoadResult ? choice : 0;
  }
  ClearSceneRecordStates();
  EnableMenuCommand(kCmdTitle, true);
  EnableMenuCommand(kCmdLoad, true);
  if (start >= kFirstLoadResult) {
    // Checked before the request was made; a slot that fails even so starts no run at a stale page.
    if (!LoadGameSlot(start - 1)) {
      platform::ShowMessageBox(g_hWnd, u"セーブデータを読み込めませんでした。", u"エラー", platform::MB_OK);
      return kResultTitle;
    }
  } else {
    g_loadStartPage = TextScript::ScriptStateGroup::kFirstStatement;
    if (g_skipPrologue) {
      g_loadStartPage = PrologueEndPage(group);
      g_skipPrologue = 0;
    }
  }
  TextScript::g_replayMode = 0;
  const int32_t result = group.Run(g_loadStartPage);
  if (TextScript::GetNumericValue(u"REPR", 0) != 0) SetPrologueFlag();
  return result;
}

// What the next run does after a request that reached the run outside the script.
int32_t ResultOfRequest(const ScriptException& exception) {
  return exception.code == kScriptLoadSlot ? g_loadRequestSlot + kFirstLoadResult : kResultTitle;
}

// The run's state, made fresh at its start and put away on every way out.
class ScenarioState {
 public:
  explicit ScenarioState(ScriptStateGroup_App& group) : group_(group) { g_gameGroup = &group; }
  ~ScenarioState() {
    group_.ClearSceneNames();
    ClearSceneRecordStates();
    g_backlog.reset();
    g_seenCgList.reset();
    g_gameGroup = nullptr;
  }
  ScenarioState(const ScenarioState&) = delete;
  ScenarioState& operator=(const ScenarioState&) = delete;

 private:
  ScriptStateGroup_App& group_;
};

}  // namespace

int32_t RunScenario(std::u16string_view scriptName, int32_t previous) {
  ScriptStateGroup_App group;
  ScenarioState state(group);
  uint32_t size = 0;
  const std::unique_ptr<char[]> ivText = LoadScriptFile(kIvTableName, &size);
  group.LoadIvTable(std::string_view(ivText.get(), size), kIvTableName);
  const std::unique_ptr<char[]> source = LoadScriptFile(scriptName, &size);
  group.Compile(std::string_view(source.get(), size), platform::Utf16ToCp932(scriptName));

  group.ClearSceneNames();
  ClearGameVariables();
  ClearSceneRecordStates();
  g_backlog = std::make_unique<std::deque<BacklogEntry>>();
  g_seenCgList = std::make_unique<std::vector<std::u16string>>();
  ReadSystemData(group);

  int32_t result = kResultEndGame;
  std::optional<ExceptionHandle> pending;
  try {
    result = PlayScenario(group, previous);
  } catch (const ExceptionHandle& error) {
    if (error.type != ExceptionHandle::kTypeQuiet) pending = error;
  } catch (const ScriptException& exception) {
    result = ResultOfRequest(exception);
  }
  WriteSystemData(group);
  if (pending) throw *pending;
  return result;
}

std::unique_ptr<char[]> LoadScriptFile(std::u16string_view name, uint32_t* size) {
  if (!g_scriptArchive || !g_scriptArchive->Exists(name))
    ThrowException(u"script/scr_gui", 3032, 0, 0, u"Script: file not found '%s'", name);
  uint32_t bytes = 0;
  std::unique_ptr<char[]> text(LoadArchiveText(g_scriptArchive, name, &bytes));
  if (size) *size = bytes;
  return text;
}

void SetLoadRequestSlot(int32_t slotIndex) { g_loadRequestSlot = slotIndex; }

void ClearGameVariables() { TextScript::ClearVariableMap(TextScript::g_variableTable); }

void ClearGameVariableSnapshot() { TextScript::ClearVariableSnapshot(); }
