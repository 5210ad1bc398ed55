/*
 * Chooses a jump label for an id: the first judge record with that id whose conditions all hold
 * wins, and otherwise the id indexes the jump table.
 */
#include "script/iv_table.h"
#include "script/script_group.h"
#include "script/variables.h"

namespace TextScript {

bool CompareHolds(uint8_t op, int32_t a, int32_t b) {
  switch (op) {
    case kIvEqual:
      return a == b;
    case kIvNotEqual:
      return a != b;
    case kIvLess:
      return a < b;
    case kIvGreater:
      return a > b;
    case kIvLessOrEqual:
      return a <= b;
    case kIvGreaterOrEqual:
      return a >= b;
  }
  // kIvNone ends here, so a condition without an operator fails its whole record.
  return false;
}

bool IvCondition::Holds() const { return CompareHolds(op, GetNumericValue(lhs, 0), GetNumericValue(rhs, 0)); }

bool IVJUDGETABLENODE::Holds() const {
  for (int32_t i = 0; i < count; ++i)
    if (!conditions[i].Holds()) return false;
  return true;
}

ScriptStateNode* ScriptStateGroup::IvJump(int32_t id) {
  for (const IVJUDGETABLENODE* record = judgeTable.First(); record; record = record->Next())
    if (record->id == id && record->Holds()) return JumpTarget(record->label);
  // The range test comes before NodeAt: ids such as -1 and 20 give no entry and throw.
  const IVJUMPTABLENODE* entry = id >= 0 && id < IVJUMPTABLEGROUP::kEntryCount ? jumpTable.NodeAt(id) : nullptr;
  if (!entry) throw ScriptError{0, kScriptErrorBadParameter};
  return JumpTarget(entry->name);
}

}  // namespace TextScript
