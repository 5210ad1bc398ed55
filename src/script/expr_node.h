#pragma once
// A node of an argument's expression. The compiler makes only leaves of type 1 that hold the text
// of one word or text block.
#include <cstdint>
#include <string>

#include "script/script_pools.h"

namespace TextScript {

struct ExprNode : PoolAllocated<ExprNode> {
  static constexpr int32_t kTypeText = 1;

  // Takes the node out of its parent.
  void Unlink();
  // Unlinks the node and deletes it with its children.
  void Delete();

  ExprNode* parent = nullptr;
  ExprNode* left = nullptr;
  ExprNode* right = nullptr;
  int32_t type = 0;
  std::u16string text;

 private:
  ~ExprNode() = default;
};

// A node with the given children (either may be NULL) linked under it.
ExprNode* NewExprNode(int32_t type, std::u16string text, ExprNode* left, ExprNode* right);

}  // namespace TextScript
