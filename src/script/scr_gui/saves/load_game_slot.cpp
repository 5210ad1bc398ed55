#include <iterator>

#include "script/script_group.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/slot_file.h"
#include "script/statement_kind.h"
#include "script/variables.h"

static_assert(std::size(kSceneRecords) == kStateRecordCount);

namespace {

// A save made on the first page, before the script's first page break, holds page 0: its run
// starts at the first statement, as a step back on that page does.
int32_t StartPageOf(const SlotContents& contents) {
  return contents.page == 0 ? TextScript::ScriptStateGroup::kFirstStatement : contents.page;
}

}  // namespace

bool LoadGameSlot(int32_t slot) {
  // Read whole before anything changes, so that a file that fails changes nothing.
  std::optional<SlotContents> contents = ReadSlotFile(slot);
  if (!contents) return false;
  for (size_t i = 0; i < kStateRecordCount; ++i) *kSceneRecords[i] = contents->records[i];
  if (g_backlog) {
    g_backlog->clear();
    for (std::u16string& text : contents->backlog) g_backlog->push_back(BacklogEntry{std::move(text), {}});
  }
  TextScript::ClearVariableMap(TextScript::g_variableTable);
  for (const auto& [name, value] : contents->variables) TextScript::SetVariable(TextScript::g_variableTable, name, value);
  TextScript::SnapshotVariables();
  g_loadStartPage = StartPageOf(*contents);
  return true;
}

bool IsSlotLoadable(int32_t slot, const TextScript::ScriptStateGroup& script) {
  const std::optional<SlotContents> contents = ReadSlotFile(slot);
  if (!contents) return false;
  const int32_t start = StartPageOf(*contents);
  if (start == TextScript::ScriptStateGroup::kFirstStatement) return script.First() != nullptr;
  // The run starts after the page break of the saved page, so one must follow it.
  for (const TextScript::ScriptStateNode* node = script.First(); node; node = node->Next())
    if (node->kind == TextScript::kKindPageBreak && node->page == start) return node->Next() != nullptr;
  return false;
}
