// Reads arbitrary bytes as "iv.txt", then makes every jump that the tables can be asked for, under
// two settings of the variables the seed tables test, so that judges both hold and fail.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/exception.h"
#include "platform/debug_output.h"
#include "script/script_group.h"
#include "script/variables.h"
#include "script_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::DebugOutputCapture quiet;
  {
    TextScript::ScriptStateGroup group;
    try {
      group.LoadIvTable(std::string_view(reinterpret_cast<const char*>(data), size), u"iv.txt");
    } catch (const ExceptionHandle&) {
    }
    group.Compile("\n.LAB L0\n\n.LAB A\n\n.LAB START\n\n.LAB SCENE1\n", "fuzz.txt");
    group.Begin();
    for (int setting : {0, 1}) {
      fuzz::SetSeedVariables(setting);
      for (int32_t id = -1; id <= TextScript::IVJUMPTABLEGROUP::kEntryCount; ++id) {
        try {
          group.IvJump(id);
        } catch (const TextScript::ScriptError2&) {
        } catch (const TextScript::ScriptError&) {
        }
      }
    }
  }
  TextScript::ClearVariableMap(TextScript::g_variableTable);
  return 0;
}
