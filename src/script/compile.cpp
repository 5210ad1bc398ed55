/*
 * Turns script text into the group's statement chain: the parser runs over the text, then an end
 * node and page numbers are added.
 */
#include "platform/cp932.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/script_group.h"
#include "script/statement_kind.h"

namespace TextScript {

int32_t ScriptStateGroup::Compile(std::string_view sourceText, std::string_view fileName) {
  file = platform::Cp932ToUtf16(fileName);
  const LexSource lexing(*this, sourceText);
  // Its destructor clears g_compileTarget even when an exception passes both handlers.
  struct CompileTarget {
    explicit CompileTarget(ScriptStateGroup* group) { g_compileTarget = group; }
    ~CompileTarget() { g_compileTarget = nullptr; }
  } target(this);
  try {
    yyparse(*this);
  } catch (const ScriptError2& error) {
    lastError = error;
    ReportScriptError(kCompileErrorFormat, file, error.line, error.Message());
  } catch (const ScriptError& error) {
    errorLine = error.line;
    errorCode = error.code;
    ReportScriptError(kCompileErrorFormat, file, error.line, ScriptErrorText(error.code));
  }
  // Appended after a reported error too, so a failed compile also leaves a chain with an end node.
  ScriptStateNode* end = CreateNode();
  end->kind = kKindEnd;
  InsertChain(nullptr, end);
  int32_t page = 0;
  // Page breaks are numbered from 1 in chain order.
  for (ScriptStateNode* node = First(); node; node = node->Next())
    if (node->kind == kKindPageBreak) node->page = ++page;
  return 0;
}

}  // namespace TextScript
