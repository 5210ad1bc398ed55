#pragma once
// The script lexer: a character layer over the group's lexer state (also used by the "iv.txt"
// reader) and the tokens of the script language.
#include <cstdint>
#include <string>
#include <string_view>

#include "script/script_group.h"

namespace TextScript {

enum Token : int32_t {
  kTokenEnd = 0,
  kTokenWord = 258,  // a number or an upper-cased name
  kTokenText = 259,  // a text block
  kTokenLineEnd = 260,
  kTokenSel = 262,
  kTokenRms = 263,
  kTokenClm = 264,
  kTokenGrp = 265,
  kTokenChr = 266,
  kTokenChl = 267,
  kTokenLgr = 268,
  kTokenWav = 269,
  kTokenVoi = 270,
  kTokenJmp = 271,
  kTokenRjp = 272,
  kTokenPjp = 273,
  kTokenPst = 274,
  kTokenRsp = 275,
  kTokenRst = 276,
  kTokenRsx = 277,
  kTokenSfs = 278,
  kTokenDon = 279,
  kTokenDof = 280,
  kTokenTof = 281,
  kTokenIvg = 282,
  kTokenSsl = 283,
  kTokenEnd0 = 284,
  kTokenEnd1 = 285,
  kTokenEnd2 = 286,
  kTokenSed = 287,
  kTokenDgr = 288,
  kTokenLab = 289,
  kTokenSharpLine = 290,  // a line opened by a full-width number sign
  kTokenSlashLine = 291,  // a line opened by "////"
  kTokenAt = 292,
  kTokenFls = 293,
  kTokenS1a = 294,
  kTokenS1b = 295,
  kTokenS1m = 296,
  kTokenS2a = 297,
  kTokenS2b = 298,
  kTokenS2m = 299,
};

// Points the lexer at text (a first byte 0 opens a 128-byte header, skipped when it is all
// there), with line 1 and an empty push-back stack, for the lifetime of this object; afterwards
// the group keeps no pointer into the text.
class LexSource {
 public:
  LexSource(ScriptStateGroup& group, std::string_view text);
  ~LexSource();
  LexSource(const LexSource&) = delete;
  LexSource& operator=(const LexSource&) = delete;

 private:
  ScriptStateGroup& group_;
};

// LexGetChar and LexUngetChar, the character layer's own two, are defined at the end.
int32_t LexPeekChar(ScriptStateGroup& group);
// As LexGetChar, but a "//" comment is passed over up to its line end.
int32_t LexGetCharSkipComment(ScriptStateGroup& group);
// Skip blanks, tabs and line ends / blanks and tabs / the rest of the line (its end is left).
void LexSkipSpace(ScriptStateGroup& group);
void LexSkipBlanks(ScriptStateGroup& group);
void LexSkipLine(ScriptStateGroup& group);
// The run of digits / name characters at the cursor, as bytes.
void LexReadDigits(ScriptStateGroup& group, std::string& out);
void LexReadName(ScriptStateGroup& group, std::string& out);
// The same runs widened, the name upper-cased.
void LexReadNumberToken(ScriptStateGroup& group, std::u16string& out);
void LexReadNameToken(ScriptStateGroup& group, std::u16string& out);

// The next token; value receives the text of a word or text block. An unknown command name
// throws ScriptError2.
int32_t yylex(std::u16string& value, ScriptStateGroup& group);

// The character layer works per byte of every script, so it is defined here where the callers can
// inline it.
inline void LexCountLine(ScriptStateGroup& group, int32_t delta) {
  group.line = static_cast<int32_t>(static_cast<uint32_t>(group.line) + static_cast<uint32_t>(delta));
}

// The next byte; CR LF and a lone CR come as one LF, and every LF counts a line. 0 at a NUL byte
// or the end of the text, and at every call after it.
inline int32_t LexGetChar(ScriptStateGroup& group) {
  int32_t c;
  if (group.pushBackCount > 0) {
    c = group.pushBack[--group.pushBackCount];
    group.pushBack[group.pushBackCount] = ScriptStateGroup::kPushBackEmptySlot;
  } else {
    if (group.cursor >= group.sourceEnd || *group.cursor == 0) return 0;
    c = *group.cursor++;
    if (c == '\r') {
      if (group.cursor < group.sourceEnd && *group.cursor == '\n') ++group.cursor;
      c = '\n';
    }
  }
  if (c == '\n') LexCountLine(group, 1);
  return c;
}

// Pushes c back (a pushed-back LF uncounts its line); a full stack drops it.
inline void LexUngetChar(ScriptStateGroup& group, int32_t c) {
  if (group.pushBackCount >= ScriptStateGroup::kPushBackCapacity) return;
  if (c == '\n') LexCountLine(group, -1);
  group.pushBack[group.pushBackCount++] = static_cast<uint8_t>(c);
}

}  // namespace TextScript
