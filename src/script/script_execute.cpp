/*
 * Executes the script's flow and variable statements and returns the node to run next: a jump
 * target, or the following node. The public entry wraps the dispatcher so that an error raised
 * anywhere below leaves with this statement's line. Variables live in the shared table
 * g_variableTable; in replay mode assignments and conditional jumps are passed over, while plain
 * jumps and resets still act.
 */
#include "lib/random.h"
#include "script/ascii_text.h"
#include "script/iv_table.h"
#include "script/script_group.h"
#include "script/statement_kind.h"
#include "script/variables.h"

namespace TextScript {
namespace {

constexpr int32_t kRandomJumpCount = 3;

// An unknown variable is created as 0 first, so adding 5 to it gives 5. The operand must begin
// with a digit, so "-5" raises an error.
void AssignVariable(const ScriptStateNode& node) {
  VariableRecord* record = FindVariable(g_variableTable, VariableRecord::kTypeInteger, node.ArgText(0));
  if (!record) record = SetVariable(g_variableTable, node.ArgText(0), 0);
  const std::u16string_view operand = node.ArgText(1);
  if (operand.empty() || !IsAsciiDigit(operand.front())) throw ScriptError2(node.line, u"数値を指定してください。");
  // Sums wrap in 32 bits.
  const auto value = static_cast<uint32_t>(ParseDecimal(operand));
  // Unsigned arithmetic makes the wrap well defined: 2147483647 + 1 is stored as -2147483648,
  // where a signed sum would be undefined.
  const auto old = static_cast<uint32_t>(record->value);
  switch (node.op) {
    case '=':
      record->value = static_cast<int32_t>(value);
      break;
    case '+':
      record->value = static_cast<int32_t>(old + value);
      break;
    case '-':
      record->value = static_cast<int32_t>(old - value);
      break;
  }
}

// Zeroes every integer variable whose first letter is (or, with matching false, is not) the
// letter of the argument.
void ResetByLetter(const ScriptStateNode& node, bool matching) {
  // Case is ignored: with "a", matching clears "Ab" and "a2", and the opposite clears the rest,
  // nameless records included. An empty argument matches no ordinary name, so matching clears
  // nothing and its opposite clears all the integers.
  const std::u16string_view letter = node.ArgText(0);
  const char16_t wanted = letter.empty() ? u'\0' : ToUpperAscii(letter.front());
  for (auto& [hash, record] : g_variableTable) {
    if (record->type != VariableRecord::kTypeInteger) continue;
    const bool starts = !record->name.empty() && ToUpperAscii(record->name.front()) == wanted;
    if (starts == matching) record->value = 0;
  }
}

ScriptStateNode* RandomJump(const ScriptStateNode& node) {
  int32_t run = 0;
  const ScriptStateNode* jumps[kRandomJumpCount] = {};
  // The whole run is counted, though just three nodes are kept, so four jumps in a row are refused
  // just like two. The count begins at this node, which must therefore be the first of its run.
  for (const ScriptStateNode* n = &node; n && n->kind == kKindRjp; n = n->Next()) {
    if (run < kRandomJumpCount) jumps[run] = n;
    ++run;
  }
  if (run != kRandomJumpCount) throw ScriptError2(node.line, u"RJP: ジャンプ先を３つ指定してください。");
  return node.Group()->JumpTarget(jumps[Random() % kRandomJumpCount]->ArgText(0));
}

}  // namespace

ScriptStateNode* ScriptStateNode::Execute() {
  try {
    return ExecuteFlow();
  } catch (ScriptError2& error) {
    // The error is caught by reference and rethrown with a bare throw, so the line set here
    // travels on in the same object. It replaces the line given when the error was made.
    error.line = line;
    throw;
  } catch (ScriptError& error) {
    error.line = line;
    throw;
  }
}

ScriptStateNode* ScriptStateNode::ExecuteFlow() {
  switch (kind) {
    case kKindPst:
      if (!g_replayMode) AssignVariable(*this);
      break;
    case kKindClm: {
      // A run of CLM nodes is passed in one step; the result is null when the run ends the script.
      ScriptStateNode* after = Next();
      while (after && after->kind == kKindClm) after = after->Next();
      return after;
    }
    case kKindJmp:
      return Group()->JumpTarget(ArgText(0));
    case kKindRjp:
      return RandomJump(*this);
    case kKindPjp:
      if (!g_replayMode && CompareHolds(op, GetNumericValue(ArgText(0), 0), GetNumericValue(ArgText(1), 0)))
        return Group()->JumpTarget(ArgText(2));
      break;
    case kKindRsp:
      SetVariable(g_variableTable, ArgText(0), 0);
      break;
    case kKindRst:
      ResetByLetter(*this, true);
      break;
    case kKindRsx:
      ResetByLetter(*this, false);
      break;
    case kKindIvg:
      return Group()->IvJump(GetNumericValue(ArgText(0), 0));
    // Kinds without a case here do nothing and go on to the next node.
    default:
      break;
  }
  return Next();
}

}  // namespace TextScript
