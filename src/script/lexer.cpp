#include "script/lexer.h"

#include <algorithm>

#include "platform/cp932.h"
#include "script/ascii_text.h"
#include "script/keywords.h"
#include "script/script_group.h"

namespace TextScript {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kEmptySlot = 0xFF;
constexpr uint8_t kSharpLead = 0x81;
constexpr uint8_t kSharpTrail = 0x94;

void CountLine(ScriptStateGroup& group, int32_t delta) {
  group.line = static_cast<int32_t>(static_cast<uint32_t>(group.line) + static_cast<uint32_t>(delta));
}

bool IsLeadByte(int32_t c) { return c > 0 && platform::IsCp932LeadByte(static_cast<uint8_t>(c)); }

template <class Accept>
void ReadRun(ScriptStateGroup& group, std::string& out, Accept accept) {
  out.clear();
  int32_t c;
  while (accept(c = LexGetChar(group))) out.push_back(static_cast<char>(c));
  LexUngetChar(group, c);
}

void Widen(std::string_view bytes, std::u16string& out) {
  out.resize(bytes.size());
  std::transform(bytes.begin(), bytes.end(), out.begin(),
                 [](char c) { return ToUpperAscii(static_cast<char16_t>(static_cast<uint8_t>(c))); });
}

// From the lead byte first to the end of its line; a next line that opens with a lead byte joins
// the block after an LF. The line end is pushed back for the statement that the block ends.
void ReadTextBlock(ScriptStateGroup& group, int32_t first, std::u16string& value) {
  std::string bytes(1, static_cast<char>(first));
  for (int32_t c; (c = LexGetChar(group)) != 0;) {
    if (c != '\n') {
      bytes.push_back(static_cast<char>(c));
      continue;
    }
    const int32_t next = LexGetChar(group);
    if (!IsLeadByte(next)) {
      LexUngetChar(group, next);
      break;
    }
    bytes.push_back('\n');
    bytes.push_back(static_cast<char>(next));
  }
  LexUngetChar(group, '\n');
  value = platform::Cp932ToUtf16(bytes);
}

// After a '/': a lone slash is its own token; "//" and "///" open a comment, passed over up to
// its line end (0 is returned then: no token yet); "////" opens a line of its own.
int32_t ReadSlashes(ScriptStateGroup& group) {
  int32_t slashes = 1;
  int32_t c = 0;
  while (slashes < 4 && (c = LexGetChar(group)) == '/') ++slashes;
  if (slashes < 4) LexUngetChar(group, c);
  if (slashes == 1) return '/';
  LexSkipLine(group);
  return slashes == 4 ? kTokenSlashLine : 0;
}

int32_t ReadKeyword(ScriptStateGroup& group) {
  std::string name;
  LexReadName(group, name);
  for (char& c : name) c = static_cast<char>(ToUpperAscii(static_cast<uint8_t>(c)));
  const Keyword* keyword = FindKeyword(name);
  if (!keyword) throw ScriptError2(group.line, u"コマンド名が違います。");
  return keyword->token;
}

}  // namespace

void LexBegin(ScriptStateGroup& group, std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  group.source = bytes;
  group.sourceEnd = bytes + text.size();
  if (text.size() >= kHeaderSize && bytes[0] == 0) group.source += kHeaderSize;
  group.cursor = group.source;
  std::fill(std::begin(group.pushBack), std::end(group.pushBack), kEmptySlot);
  group.pushBackCount = 0;
  group.line = 1;
}

int32_t LexGetChar(ScriptStateGroup& group) {
  int32_t c;
  if (group.pushBackCount > 0) {
    c = group.pushBack[--group.pushBackCount];
    group.pushBack[group.pushBackCount] = kEmptySlot;
  } else {
    if (group.cursor >= group.sourceEnd || *group.cursor == 0) return 0;
    c = *group.cursor++;
    if (c == '\r') {
      if (group.cursor < group.sourceEnd && *group.cursor == '\n') ++group.cursor;
      c = '\n';
    }
  }
  if (c == '\n') CountLine(group, 1);
  return c;
}

void LexUngetChar(ScriptStateGroup& group, int32_t c) {
  if (group.pushBackCount >= ScriptStateGroup::kPushBackCapacity) return;
  if (c == '\n') CountLine(group, -1);
  group.pushBack[group.pushBackCount++] = static_cast<uint8_t>(c);
}

int32_t LexPeekChar(ScriptStateGroup& group) {
  const int32_t c = LexGetChar(group);
  LexUngetChar(group, c);
  return c;
}

int32_t LexGetCharSkipComment(ScriptStateGroup& group) {
  const int32_t c = LexGetChar(group);
  if (c != '/') return c;
  const int32_t next = LexGetChar(group);
  if (next != '/') {
    LexUngetChar(group, next);
    return c;
  }
  LexSkipLine(group);
  return LexGetChar(group);
}

void LexSkipSpace(ScriptStateGroup& group) {
  int32_t c;
  while ((c = LexGetChar(group)) == ' ' || c == '\t' || c == '\n') {
  }
  LexUngetChar(group, c);
}

void LexSkipBlanks(ScriptStateGroup& group) {
  int32_t c;
  while ((c = LexGetChar(group)) == ' ' || c == '\t') {
  }
  LexUngetChar(group, c);
}

void LexSkipLine(ScriptStateGroup& group) {
  int32_t c;
  while ((c = LexGetChar(group)) != 0 && c != '\n') {
  }
  LexUngetChar(group, c);
}

void LexReadDigits(ScriptStateGroup& group, std::string& out) {
  ReadRun(group, out, [](int32_t c) { return IsAsciiDigit(c); });
}

void LexReadName(ScriptStateGroup& group, std::string& out) {
  ReadRun(group, out, [](int32_t c) { return IsNameChar(c); });
}

void LexReadNumberToken(ScriptStateGroup& group, std::u16string& out) {
  std::string digits;
  LexReadDigits(group, digits);
  Widen(digits, out);
}

void LexReadNameToken(ScriptStateGroup& group, std::u16string& out) {
  std::string name;
  LexReadName(group, name);
  Widen(name, out);
}

int32_t yylex(std::u16string& value, ScriptStateGroup& group) {
  for (;;) {
    LexSkipBlanks(group);
    int32_t c = LexGetChar(group);
    if (c == 0) return kTokenEnd;
    if (c == kSharpLead) {
      const int32_t trail = LexGetChar(group);
      if (trail == kSharpTrail) {
        LexSkipLine(group);
        return kTokenSharpLine;
      }
      LexUngetChar(group, trail);
    }
    if (IsLeadByte(c)) {
      ReadTextBlock(group, c, value);
      return kTokenText;
    }
    if (c == '\n') return kTokenLineEnd;
    if (c == '@') return kTokenAt;
    if (c == '/') {
      if (const int32_t token = ReadSlashes(group)) return token;
      continue;  // a comment: its line end comes next
    }
    if (c == '.') {
      const int32_t next = LexGetChar(group);
      if (IsAsciiLetter(next) || next == '_') {
        LexUngetChar(group, next);
        return ReadKeyword(group);
      }
      c = next;  // the full stop is dropped
    }
    if (IsAsciiDigit(c)) {
      LexUngetChar(group, c);
      LexReadNumberToken(group, value);
      return kTokenWord;
    }
    if (IsAsciiLetter(c)) {
      LexUngetChar(group, c);
      LexReadNameToken(group, value);
      return kTokenWord;
    }
    return c;
  }
}

}  // namespace TextScript
