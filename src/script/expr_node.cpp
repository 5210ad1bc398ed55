/*
 * Builds and deletes expression trees in which a node owns its children and points back to its
 * parent.
 */
#include "script/expr_node.h"

#include <utility>

namespace TextScript {

ExprNode* NewExprNode(int32_t type, std::u16string text, ExprNode* left, ExprNode* right) {
  auto* node = new ExprNode;
  node->type = type;
  node->text = std::move(text);
  node->left = left;
  node->right = right;
  if (left) left->parent = node;
  if (right) right->parent = node;
  return node;
}

void ExprNode::Unlink() {
  if (!parent) return;
  if (parent->left == this) parent->left = nullptr;
  if (parent->right == this) parent->right = nullptr;
  parent = nullptr;
}

void ExprNode::Delete() {
  Unlink();
  // The child's Unlink clears left here, so no pointer to freed memory remains.
  if (left) left->Delete();
  if (right) right->Delete();
  delete this;
}

}  // namespace TextScript
