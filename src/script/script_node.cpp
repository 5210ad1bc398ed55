/*
 * Owns a statement's argument chain: cells are appended in order, read by index and freed together
 * with their expressions.
 */
#include "script/script_node.h"

#include "lib/chain.h"

namespace TextScript {

ArgCell::~ArgCell() {
  if (expr) expr->Delete();
  if (second) second->Delete();
}

ScriptStateNode::~ScriptStateNode() { ClearArgs(); }

void ScriptStateNode::AddArg(ExprNode* expr) {
  auto* cell = new ArgCell;
  cell->expr = expr;
  args = AppendToChain(args, cell);
}

void ScriptStateNode::ClearArgs() {
  while (ArgCell* cell = args) {
    // The head moves on before the delete, because the cell's link dies with it; args ends null.
    args = cell->next;
    delete cell;
  }
}

std::u16string_view ScriptStateNode::ArgText(int32_t n) const {
  const ArgCell* cell = NthInChain(args, n);
  return cell && cell->expr ? std::u16string_view(cell->expr->text) : std::u16string_view();
}

}  // namespace TextScript
