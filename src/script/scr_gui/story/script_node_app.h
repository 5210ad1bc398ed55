#pragma once
// The game's statement: the engine's statement whose Execute carries out the game commands (text,
// pictures, sound, choices, the turn screen, endings, flashes, scene flags, page ends) and hands
// every other kind to the engine. Its blocks come from g_pool32.
#include "lib/fixed_block_pool.h"
#include "script/script_node.h"
#include "script/script_pools.h"

class ScriptStateGroup_App;

class ScriptStateNode_App : public TextScript::ScriptStateNode, public PoolAllocated<ScriptStateNode_App> {
 public:
  using PoolAllocated<ScriptStateNode_App>::operator new;
  using PoolAllocated<ScriptStateNode_App>::operator delete;

  // The next statement, NULL to end the run. ScriptException passes unchanged; script errors leave
  // with this statement's line.
  TextScript::ScriptStateNode* Execute() override;

  ScriptStateGroup_App* AppGroup() const;
  ScriptStateNode_App* NextApp() const { return static_cast<ScriptStateNode_App*>(Next()); }

 private:
  TextScript::ScriptStateNode* ExecuteGame();
};

// The pool of the game's statements.
extern FixedBlockPool& g_pool32;
