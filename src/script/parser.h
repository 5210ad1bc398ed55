#pragma once
// The script parser: statement forms over the lexer's tokens, one statement per command or text
// line and one page break per run of blank lines.
#include <cstdint>
#include <string_view>

namespace TextScript {

class ScriptStateGroup;

// The group being compiled; one compilation runs at a time.
extern ScriptStateGroup* g_compileTarget;

// Appends the statements of the whole input to the group; returns 0 when it is accepted.
int32_t yyparse(ScriptStateGroup& group);
// Writes "file(-1): message" to the debugger output and throws the error object of type 0 with
// the compiler's current line.
[[noreturn]] void yyerror(std::u16string_view message);

}  // namespace TextScript
