#include <memory>

#include "script/lexer.h"
#include "script/script_group.h"
#include "script/variables.h"

namespace TextScript {
namespace {

constexpr std::u16string_view kBadFormat = u"書式が違います";

// Blank lines and "//" comment lines.
void SkipSpaceAndComments(ScriptStateGroup& group) {
  for (;;) {
    LexSkipSpace(group);
    const int32_t c = LexGetChar(group);
    if (c == '/' && LexPeekChar(group) == '/') {
      LexSkipLine(group);
      continue;
    }
    LexUngetChar(group, c);
    return;
  }
}

// A record header or the end of the text: what a record's label and conditions never reach into.
bool AtRecordBoundary(ScriptStateGroup& group) {
  const int32_t c = LexPeekChar(group);
  return c == '#' || c == 0;
}

IVJUMPTABLENODE* ReadJumpLine(ScriptStateGroup& group) {
  auto node = std::make_unique<IVJUMPTABLENODE>();
  LexSkipBlanks(group);
  LexReadNameToken(group, node->name);
  LexSkipBlanks(group);
  for (int32_t c; (c = LexGetCharSkipComment(group)) != 0 && c != '\n';) node->rest.push_back(static_cast<char16_t>(c));
  return node.release();
}

uint8_t ReadOperator(ScriptStateGroup& group) {
  const int32_t first = LexGetChar(group);
  const int32_t second = LexGetChar(group);
  switch (first) {
    case '=':
      return kIvEqual;
    case '>':
      return second == '>' ? kIvGreater : second == '=' ? kIvGreaterOrEqual : kIvNone;
    case '<':
      return second == '<' ? kIvLess : second == '=' ? kIvLessOrEqual : second == '>' ? kIvNotEqual : kIvNone;
  }
  return kIvNone;
}

// Left operand, operator, right operand, separated by blanks, tabs or line ends; the rest of the
// line is ignored. A condition cut short by the next record keeps what it has and never holds
// unless its operator was read.
void ReadCondition(ScriptStateGroup& group, IvCondition& condition) {
  LexReadNameToken(group, condition.lhs);
  LexSkipSpace(group);
  if (AtRecordBoundary(group)) return;
  condition.op = ReadOperator(group);
  LexSkipSpace(group);
  if (AtRecordBoundary(group)) return;
  LexReadNameToken(group, condition.rhs);
  LexSkipLine(group);
}

IVJUDGETABLENODE* ReadJudgeRecord(ScriptStateGroup& group) {
  auto record = std::make_unique<IVJUDGETABLENODE>();
  std::string digits;
  LexReadDigits(group, digits);
  record->id = ParseDecimal(std::u16string(digits.begin(), digits.end()));
  LexSkipLine(group);
  SkipSpaceAndComments(group);
  if (!AtRecordBoundary(group)) {
    LexReadNameToken(group, record->label);
    LexSkipLine(group);
  }
  for (;;) {
    SkipSpaceAndComments(group);
    if (AtRecordBoundary(group)) break;
    if (record->count == IVJUDGETABLENODE::kMaxConditions) throw ScriptError2(group.line, kBadFormat);
    ReadCondition(group, record->conditions[record->count++]);
  }
  return record.release();
}

}  // namespace

void ScriptStateGroup::LoadIvTable(std::string_view text, std::u16string_view fileName) {
  const LexSource lexing(*this, text);
  try {
    for (int32_t i = 0; i < IVJUMPTABLEGROUP::kEntryCount; ++i) jumpTable.InsertChain(nullptr, ReadJumpLine(*this));
    for (;;) {
      SkipSpaceAndComments(*this);
      const int32_t c = LexGetChar(*this);
      if (c == 0) break;
      if (c != '#') throw ScriptError2(line, kBadFormat);
      judgeTable.InsertChain(nullptr, ReadJudgeRecord(*this));
    }
  } catch (const ScriptError2& error) {
    lastError = error;
    ReportScriptError(kCompileErrorFormat, fileName, error.line, error.Message());
  }
}

}  // namespace TextScript
