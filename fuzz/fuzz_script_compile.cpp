// Compiles arbitrary bytes as a script, then runs what compiled for a bounded number of steps, with
// the variables that the seed scripts test set and a jump table loaded, so that conditions and
// table jumps go both ways.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/exception.h"
#include "platform/debug_output.h"
#include "script/script_group.h"
#include "script/variables.h"
#include "script_fuzz.h"

namespace {

constexpr int32_t kMaxSteps = 2000;

// Ends a run quietly once it has taken kMaxSteps statements, since jumps may loop for ever.
class BoundedNode : public TextScript::ScriptStateNode {
 public:
  TextScript::ScriptStateNode* Execute() override {
    if (++steps > kMaxSteps) ThrowException(u"fuzz", 0, ExceptionHandle::kTypeQuiet, 0, u"steps");
    return ScriptStateNode::Execute();
  }
  static inline int32_t steps = 0;
};

class BoundedGroup : public TextScript::ScriptStateGroup {
 public:
  TextScript::ScriptStateNode* CreateNode() override { return NewNode<BoundedNode>(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::DebugOutputCapture quiet;
  {
    BoundedGroup group;
    fuzz::SetSeedVariables(size % 2);  // the input's length picks the setting
    group.LoadIvTable(fuzz::kSeedIvTable, u"iv.txt");
    try {
      group.Compile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
      BoundedNode::steps = 0;
      group.Run(TextScript::ScriptStateGroup::kFirstStatement);
    } catch (const ExceptionHandle&) {
    }
  }
  TextScript::ClearVariableMap(TextScript::g_variableTable);
  TextScript::ClearVariableSnapshot();
  return 0;
}
