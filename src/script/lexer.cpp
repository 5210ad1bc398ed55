#include "script/lexer.h"

#include <algorithm>

#include "platform/cp932.h"
#include "script/ascii_text.h"
#include "script/keywords.h"
#include "script/script_group.h"

namespace TextScript {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kSharpLead = 0x81;
constexpr uint8_t kSharpTrail = 0x94;

bool IsLeadByte(int32_t c) { return c > 0 && platform::IsCp932LeadByte(static_cast<uint8_t>(c)); }

void Append(std::string& out, int32_t c) { out.push_back(static_cast<char>(c)); }
void Append(std::string& out, const uint8_t* begin, const uint8_t* end) {
  out.append(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
}
// Wide output is a name or a number: upper-cased as it is widened.
void Append(std::u16string& out, int32_t c) { out.push_back(ToUpperAscii(static_cast<char16_t>(c))); }
void Append(std::u16string& out, const uint8_t* begin, const uint8_t* end) {
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(end - begin));
  for (const uint8_t* p = begin; p != end; ++p) out[at++] = ToUpperAscii(*p);
}

// Takes the run of bytes that accept allows, appending it to out when out is given. accept never
// allows a line end (LF or CR) or NUL, so the bytes at the cursor can be scanned in one go;
// pushed-back bytes go through the character layer first.
template <class Accept, class Out>
void TakeRun(ScriptStateGroup& group, Accept accept, Out* out) {
  while (group.pushBackCount > 0) {
    const int32_t c = LexGetChar(group);
    if (!accept(c)) {
      LexUngetChar(group, c);
      return;
    }
    if (out) Append(*out, c);
  }
  const uint8_t* end = group.cursor;
  while (end < group.sourceEnd && accept(*end)) ++end;
  if (out) Append(*out, group.cursor, end);
  group.cursor = end;
}

constexpr std::string* kNoOutput = nullptr;

// The run that begins with first, a byte already taken.
template <class Accept, class Out>
void TakeRunFrom(ScriptStateGroup& group, int32_t first, Accept accept, Out& out) {
  out.clear();
  Append(out, first);
  TakeRun(group, accept, &out);
}

// Byte classes for TakeRun, as function objects so that each scan is compiled with its test.
constexpr auto IsInLine = [](int32_t c) { return c != 0 && c != '\n' && c != '\r'; };
constexpr auto IsBlank = [](int32_t c) { return c == ' ' || c == '\t'; };
constexpr auto IsDigit = [](int32_t c) { return IsAsciiDigit(c); };
constexpr auto IsNameByte = [](int32_t c) { return IsNameChar(c); };

// From the lead byte first to the end of its line; a next line that opens with a lead byte joins
// the block after an LF. The line end is pushed back for the statement that the block ends.
void ReadTextBlock(ScriptStateGroup& group, int32_t first, std::u16string& value) {
  // One buffer for every block of a compilation saves a heap call per text line.
  thread_local std::string bytes;
  bytes.assign(1, static_cast<char>(first));
  for (;;) {
    TakeRun(group, IsInLine, &bytes);
    if (LexGetChar(group) != '\n') break;  // the end of the text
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

int32_t ReadKeyword(ScriptStateGroup& group, int32_t first) {
  std::string name;
  TakeRunFrom(group, first, IsNameByte, name);
  const Keyword* keyword = FindKeyword(name);
  if (!keyword) throw ScriptError2(group.line, u"コマンド名が違います。");
  return keyword->token;
}

}  // namespace

LexSource::LexSource(ScriptStateGroup& group, std::string_view text) : group_(group) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  group.source = bytes;
  group.sourceEnd = bytes + text.size();
  if (text.size() >= kHeaderSize && bytes[0] == 0) group.source += kHeaderSize;
  group.cursor = group.source;
  std::fill(std::begin(group.pushBack), std::end(group.pushBack), ScriptStateGroup::kPushBackEmptySlot);
  group.pushBackCount = 0;
  group.line = 1;
}

LexSource::~LexSource() { group_.cursor = group_.source = group_.sourceEnd = nullptr; }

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

void LexSkipBlanks(ScriptStateGroup& group) { TakeRun(group, IsBlank, kNoOutput); }

void LexSkipLine(ScriptStateGroup& group) { TakeRun(group, IsInLine, kNoOutput); }

void LexReadDigits(ScriptStateGroup& group, std::string& out) {
  out.clear();
  TakeRun(group, IsDigit, &out);
}

void LexReadName(ScriptStateGroup& group, std::string& out) {
  out.clear();
  TakeRun(group, IsNameByte, &out);
}

void LexReadNumberToken(ScriptStateGroup& group, std::u16string& out) {
  out.clear();
  TakeRun(group, IsDigit, &out);
}

void LexReadNameToken(ScriptStateGroup& group, std::u16string& out) {
  out.clear();
  TakeRun(group, IsNameByte, &out);
}

int32_t yylex(std::u16string& value, ScriptStateGroup& group) {
  for (;;) {
    TakeRun(group, IsBlank, kNoOutput);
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
      if (IsAsciiLetter(next) || next == '_') return ReadKeyword(group, next);
      c = next;  // the full stop is dropped
    }
    if (IsAsciiDigit(c)) {
      TakeRunFrom(group, c, IsDigit, value);
      return kTokenWord;
    }
    if (IsAsciiLetter(c)) {
      TakeRunFrom(group, c, IsNameByte, value);
      return kTokenWord;
    }
    return c;
  }
}

}  // namespace TextScript
