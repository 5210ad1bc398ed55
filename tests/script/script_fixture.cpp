/*
 * Gives the script tests statements that leave a trace, a one-line text form of a compiled list,
 * and a clean engine around each test. TestGroup makes TestNode statements, so running a compiled
 * script appends to the shared log and calls the shared action. Both are static and outlive a
 * test, which is why ResetGlobals clears them together with the engine's own globals.
 */
#include "script_fixture.h"

#include "act/act.h"
#include "lib/chain.h"
#include "script/file_history.h"
#include "script/statement_kind.h"
#include "script/variables.h"

namespace script_test {

using namespace TextScript;

std::u16string TestNode::executed;
std::function<void(TestNode&)> TestNode::action;

ScriptStateNode* TestNode::Execute() {
  if (!executed.empty()) executed += u' ';
  // The log entry is made before the action runs, so an action already finds its own statement at
  // the end of the log.
  executed += kind == kKindText ? std::u16string(ArgText(0)) : platform::Format(u"%d", kind);
  if (action) action(*this);
  return ScriptStateNode::Execute();
}

ScriptStateNode* TestGroup::CreateNode() { return NewNode<TestNode>(); }

std::u16string Describe(const ScriptStateGroup& group) {
  std::u16string out;
  for (const ScriptStateNode* node = group.First(); node; node = node->Next()) {
    if (!out.empty()) out += u' ';
    out += platform::Format(u"%d:%d", node->kind, node->line);
    if (node->page) out += platform::Format(u"#%d", node->page);
    if (node->op) out += static_cast<char16_t>(node->op);
    if (!node->args) continue;
    out += u'(';
    // The argument count is not stored here; the loop ends at the first index that has no link in
    // the chain.
    for (int32_t i = 0; NthInChain(node->args, i); ++i) {
      if (i) out += u',';
      out += node->ArgText(i);
    }
    out += u')';
  }
  return out;
}

void ScriptTest::ResetGlobals() {
  ClearVariableMap(g_variableTable);
  ClearVariableSnapshot();
  while (g_scriptHistory.First()) delete g_scriptHistory.First();
  while (g_imageHistory.First()) delete g_imageHistory.First();
  g_replayMode = 0;
  g_currentPage = 0;
  SetFrameHooks({});
  TestNode::executed.clear();
  TestNode::action = nullptr;
  TermACT();
  InitACT();
}

void ScriptTest::CompileText(ScriptStateGroup& group, std::u16string_view text) {
  group.Compile(Sjis(text), "test.txt");
}

}  // namespace script_test
