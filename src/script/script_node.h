#pragma once
// One compiled statement: its source line, kind, operator, page number and argument chain.
// The game derives its own statement class and takes the game kinds in its Execute.
#include <cstdint>
#include <string_view>

#include "lib/list.h"
#include "script/expr_node.h"
#include "script/script_pools.h"

namespace TextScript {

class ScriptStateGroup;

// One argument of a statement; owns its expressions.
struct ArgCell : PoolAllocated<ArgCell> {
  ArgCell() = default;
  ArgCell(const ArgCell&) = delete;
  ArgCell& operator=(const ArgCell&) = delete;
  ~ArgCell();

  ArgCell* next = nullptr;
  ExprNode* expr = nullptr;
  ExprNode* second = nullptr;  // never set by the compiler; freed like expr when set
};

class ScriptStateNode : public CDoubleListNode<ScriptStateNode, ScriptStateGroup> {
 public:
  ~ScriptStateNode() override;

  // Runs the flow kinds (variables, jumps); returns the statement to run next, NULL after the
  // end statement. A script error raised here leaves with this statement's line.
  virtual ScriptStateNode* Execute();

  // Appends an argument holding expr.
  void AddArg(ExprNode* expr);
  void ClearArgs();
  // The text of argument n; empty when there is no such argument.
  std::u16string_view ArgText(int32_t n) const;

  uint16_t line = 0;
  uint8_t kind = 0;
  uint8_t op = 0;    // '=', '+', '-' of PST; '=', '<', '>' of PJP
  int32_t page = 0;  // page breaks: 1, 2, ...
  ArgCell* args = nullptr;

 private:
  ScriptStateNode* ExecuteFlow();
};

}  // namespace TextScript
