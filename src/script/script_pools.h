#pragma once
// The program-wide pools of the script engine's small records, and the class allocator that
// takes a record's block from the pool of its own type.
#include <cstddef>

#include "lib/fixed_block_pool.h"

// Served is the record type; a larger derived object falls back to the heap through AllocOrNew,
// and Free hands such a block back to operator delete.
template <class Served>
struct PoolAllocated {
  static void* operator new(size_t size) { return ProgramPool<Served>().AllocOrNew(size); }
  static void operator delete(void* p) { ProgramPool<Served>().Free(p); }
};

extern FixedBlockPool& g_pool12;  // TextScript::ArgCell
extern FixedBlockPool& g_pool16;  // TextScript::VariableRecord
extern FixedBlockPool& g_pool24;  // TextScript::ExprNode
