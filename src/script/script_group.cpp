/*
 * Sets up and tears down one compiled script and finds the statement a jump lands on. Begin resets
 * the page counter, fills the shared variable table and records the script's title. FindLabel
 * searches the statement list, and JumpTarget turns its null result into a script error, so its
 * callers get either a node or an exception.
 */
#include "script/script_group.h"

#include <algorithm>
#include <iterator>

#include "script/ascii_text.h"
#include "script/file_history.h"
#include "script/statement_kind.h"
#include "script/variables.h"

namespace TextScript {

int32_t g_currentPage = 0;
int32_t g_replayMode = 0;

ScriptStateGroup::ScriptStateGroup() { std::fill(std::begin(pushBack), std::end(pushBack), kPushBackEmptySlot); }

// Statements first; the tables and the file name go with the members after this body.
ScriptStateGroup::~ScriptStateGroup() {
  while (count != 0) delete first;
}

ScriptStateNode* ScriptStateGroup::CreateNode() { return NewNode<ScriptStateNode>(); }

void ScriptStateGroup::Begin() {
  g_currentPage = 0;
  // Judge operands that the script never sets must still read 0.
  for (const IVJUDGETABLENODE* record = judgeTable.First(); record; record = record->Next()) {
    for (int32_t i = 0; i < record->count; ++i) {
      // Literal operands such as "10" are skipped inside RegisterVariable, and a variable that
      // already exists keeps its value.
      RegisterVariable(record->conditions[i].lhs, 0);
      RegisterVariable(record->conditions[i].rhs, 0);
    }
  }
  g_scriptHistory.AddIfAbsent(FileTitle(file));
  waitTask = nullptr;
}

void ScriptStateGroup::EndRun() {}

intptr_t ScriptStateGroup::Notify(int32_t, intptr_t, intptr_t) { return 0; }

ScriptStateNode* ScriptStateGroup::FindLabel(std::u16string_view name) {
  for (ScriptStateNode* node = First(); node; node = node->Next()) {
    if (node->kind != kKindLab || !EqualsIgnoringAsciiCase(node->ArgText(0), name)) continue;
    // The result is the statement before the label, so a label that heads the list fails just like
    // one that follows an ordinary statement.
    ScriptStateNode* before = node->Prev();
    if (!before || before->kind != kKindPageBreak)
      throw ScriptError2(node->line, u"ラベルの直前にページ区切りがありません");
    return before;
  }
  return nullptr;
}

ScriptStateNode* ScriptStateGroup::JumpTarget(std::u16string_view label) {
  ScriptStateNode* target = FindLabel(label);
  if (!target) throw ScriptError2(0, u"ラベルが見つかりません。[%s]", label);
  return target;
}

}  // namespace TextScript
