#include "script/script_pools.h"

#include "script/expr_node.h"
#include "script/script_node.h"
#include "script/variables.h"

// The pools keep 16-byte cells; a record that needs more alignment could not live in them.
static_assert(alignof(TextScript::ArgCell) <= FixedBlockPool::kCellAlignment);
static_assert(alignof(TextScript::VariableRecord) <= FixedBlockPool::kCellAlignment);
static_assert(alignof(TextScript::ExprNode) <= FixedBlockPool::kCellAlignment);
// An argument cell stays three pointers, as its class allocator's pool expects.
static_assert(sizeof(TextScript::ArgCell) == 3 * sizeof(void*));

FixedBlockPool& g_pool24 = ProgramPool<TextScript::ExprNode>();
FixedBlockPool& g_pool12 = ProgramPool<TextScript::ArgCell>();
FixedBlockPool& g_pool16 = ProgramPool<TextScript::VariableRecord>();
