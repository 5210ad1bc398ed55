#include "script/parser.h"

#include <memory>
#include <string>
#include <utility>

#include "lib/debug.h"
#include "lib/exception.h"
#include "script/keywords.h"
#include "script/lexer.h"
#include "script/script_group.h"
#include "script/statement_kind.h"
#include "script/variables.h"

namespace TextScript {

ScriptStateGroup* g_compileTarget = nullptr;

namespace {

constexpr int32_t kMaxOperands = 3;

// Reads token by token with one token of lookahead. A statement is built as soon as the line end
// that closes it has been read, so it takes the number of the line after its own; a page break is
// built once the first token after its blank lines has been read.
class Parser {
 public:
  explicit Parser(ScriptStateGroup& group) : group_(group) {}

  int32_t Parse() {
    Advance();
    for (;;) {
      if (AtBlankLine()) {
        SkipBlankLines();
        Build(kKindPageBreak, 0);
        continue;
      }
      if (token_ == kTokenEnd) return 0;
      ParseStatement();
    }
  }

 private:
  void Advance() { token_ = yylex(value_, group_); }

  [[noreturn]] static void SyntaxError() { yyerror(u"syntax error"); }

  // An empty or comment-only line, or a line of its own opened by a full-width number sign or
  // "////".
  bool AtBlankLine() const { return token_ == kTokenLineEnd || token_ == kTokenSharpLine || token_ == kTokenSlashLine; }

  void SkipBlankLines() {
    while (AtBlankLine()) {
      if (token_ != kTokenLineEnd) {
        Advance();
        if (token_ != kTokenLineEnd) SyntaxError();
      }
      Advance();
    }
  }

  void TakeOperand(int32_t token) {
    if (token_ != token) SyntaxError();
    operands_[operandCount_++] = std::move(value_);
    Advance();
  }

  void TakeOptionalWord() {
    if (token_ == kTokenWord) TakeOperand(kTokenWord);
  }

  uint8_t TakeOperator(std::u16string_view allowed) {
    if (token_ <= 0 || token_ > 0x7F || allowed.find(static_cast<char16_t>(token_)) == std::u16string_view::npos)
      SyntaxError();
    const auto op = static_cast<uint8_t>(token_);
    Advance();
    return op;
  }

  void ParseStatement() {
    if (token_ == kTokenText) {
      TakeOperand(kTokenText);
      EndStatement(kKindText, 0, 0, false);
      return;
    }
    if (token_ == kTokenAt) {
      Advance();
      TakeOperand(kTokenWord);
      EndStatement(kKindVoi, 0, 0, false);
      return;
    }
    const Keyword* keyword = KeywordOfToken(token_);
    if (!keyword) SyntaxError();
    Advance();
    uint8_t op = 0;
    switch (keyword->form) {
      case OperandForm::kNone:
        break;
      case OperandForm::kWord:
      case OperandForm::kLetter:
        TakeOperand(kTokenWord);
        break;
      case OperandForm::kWordOptWord:
        TakeOperand(kTokenWord);
        TakeOptionalWord();
        break;
      case OperandForm::kOptWord:
        TakeOptionalWord();
        break;
      case OperandForm::kAssign:
        TakeOperand(kTokenWord);
        op = TakeOperator(u"=+-");
        TakeOperand(kTokenWord);
        break;
      case OperandForm::kCompareJump:
        TakeOperand(kTokenWord);
        op = TakeOperator(u"=<>");
        TakeOperand(kTokenWord);
        TakeOperand(kTokenWord);
        break;
      case OperandForm::kWordText:
        TakeOperand(kTokenWord);
        TakeOperand(kTokenText);
        break;
      case OperandForm::kText:
        TakeOperand(kTokenText);
        break;
    }
    EndStatement(keyword->kind, op, keyword->registeredOperands, keyword->form == OperandForm::kLetter);
  }

  // The line end closes the statement: its checks, registrations and the statement itself come
  // now, before the next token is read.
  void EndStatement(uint8_t kind, uint8_t op, int32_t registered, bool singleLetter) {
    if (token_ != kTokenLineEnd) SyntaxError();
    if (singleLetter && operands_[0].size() != 1) yyerror(u"変数名は１文字にして下さい");
    for (int32_t i = 0; i < registered; ++i) RegisterVariable(operands_[i], 0);
    Build(kind, op);
    Advance();
  }

  void Build(uint8_t kind, uint8_t op) {
    std::unique_ptr<ScriptStateNode> node(group_.CreateNode());
    node->kind = kind;
    node->op = op;
    for (int32_t i = 0; i < operandCount_; ++i)
      node->AddArg(NewExprNode(ExprNode::kTypeText, std::move(operands_[i]), nullptr, nullptr));
    operandCount_ = 0;
    group_.InsertChain(nullptr, node.release());
  }

  ScriptStateGroup& group_;
  int32_t token_ = kTokenEnd;
  std::u16string value_;
  std::u16string operands_[kMaxOperands];
  int32_t operandCount_ = 0;
};

}  // namespace

int32_t yyparse(ScriptStateGroup& group) { return Parser(group).Parse(); }

void yyerror(std::u16string_view message) {
  const ScriptStateGroup& group = *g_compileTarget;
  DebugPrintf(u"%s(%d): %s\n", group.file, -1, message);
  ThrowException(group.file, group.line, 0, 0, u"%s", message);
}

}  // namespace TextScript
