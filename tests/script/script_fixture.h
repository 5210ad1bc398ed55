#pragma once
// Shared helpers of the script engine's tests: Shift-JIS inputs, a readable form of a compiled
// statement list, and a fixture that leaves the engine's globals as it found them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/cp932.h"
#include "script/frame_hooks.h"
#include "script/script_group.h"

namespace script_test {

inline std::string Sjis(std::u16string_view text) { return platform::Utf16ToCp932(text); }

// "kind:line" per statement, then "#page" for a page break, the operator, and "(arg,arg)";
// statements separated by blanks.
std::u16string Describe(const TextScript::ScriptStateGroup& group);

// A statement that records the kinds it executes and runs an optional action first.
class TestNode : public TextScript::ScriptStateNode {
 public:
  TextScript::ScriptStateNode* Execute() override;

  // The statements executed so far: a text line as its text, any other as its kind.
  static std::u16string executed;
  static std::function<void(TestNode&)> action;
};

class TestGroup : public TextScript::ScriptStateGroup {
 public:
  TextScript::ScriptStateNode* CreateNode() override;
  void EndRun() override { ++endRuns; }

  int32_t endRuns = 0;
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }
  static void ResetGlobals();

  // Compiles the UTF-16 text as Shift-JIS under the name "test.txt".
  static void CompileText(TextScript::ScriptStateGroup& group, std::u16string_view text);
};

}  // namespace script_test
