#pragma once
// The 35 commands of the script language: the name written after a full stop, its token, the
// statement kind it compiles to and the operands it takes.
#include <cstdint>
#include <string_view>

namespace TextScript {

enum class OperandForm : uint8_t {
  kNone,         // .DOF
  kWord,         // .CHR W
  kWordOptWord,  // .GRP W [W]
  kOptWord,      // .END [W]
  kLetter,       // .RST W, W of exactly one character
  kAssign,       // .PST W =|+|- W
  kCompareJump,  // .PJP W =|<|> W W
  kWordText,     // .SEL W T
  kText,         // .RMS T
};

struct Keyword {
  std::string_view name;
  int32_t token;
  uint8_t kind;
  OperandForm form;
  uint8_t registeredOperands;  // how many leading operands name variables
};

// The command of the name run after the full stop, without regard to ASCII case; NULL for none.
const Keyword* FindKeyword(std::string_view name);
const Keyword* KeywordOfToken(int32_t token);

}  // namespace TextScript
