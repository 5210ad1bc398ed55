/*
 * Finds a command's description by its written name or by its token, through arrays worked out at
 * compile time from one keyword table. A name is packed into an integer and compared with the
 * packed names in turn, while a token, less the first keyword token, is a direct index. The lexer
 * uses the name look-up to turn a command into its token.
 */
#include "script/keywords.h"

#include <array>
#include <iterator>

#include "script/ascii_text.h"
#include "script/lexer.h"
#include "script/statement_kind.h"

namespace TextScript {
namespace {

using F = OperandForm;

// PJP takes three words, but just the first two, the compared ones, are registered as variables.
constexpr Keyword kKeywords[] = {
    {"GRP", kTokenGrp, kKindGrp, F::kWordOptWord, 0}, {"CHR", kTokenChr, kKindChr, F::kWord, 0},
    {"CHL", kTokenChl, kKindChl, F::kWord, 0},        {"LAB", kTokenLab, kKindLab, F::kWord, 0},
    {"WAV", kTokenWav, kKindWav, F::kWord, 0},        {"PST", kTokenPst, kKindPst, F::kAssign, 1},
    {"SEL", kTokenSel, kKindSel, F::kWordText, 0},    {"RMS", kTokenRms, kKindRms, F::kText, 0},
    {"CLM", kTokenClm, kKindClm, F::kText, 0},        {"LGR", kTokenLgr, kKindLgr, F::kWord, 0},
    {"VOI", kTokenVoi, kKindVoi, F::kWord, 0},        {"S2B", kTokenS2b, kKindS2b, F::kWord, 0},
    {"JMP", kTokenJmp, kKindJmp, F::kWord, 0},        {"RJP", kTokenRjp, kKindRjp, F::kWord, 0},
    {"PJP", kTokenPjp, kKindPjp, F::kCompareJump, 2}, {"RSP", kTokenRsp, kKindRsp, F::kWord, 1},
    {"RST", kTokenRst, kKindRst, F::kLetter, 0},      {"RSX", kTokenRsx, kKindRsx, F::kLetter, 0},
    {"SFS", kTokenSfs, kKindSfs, F::kWord, 0},        {"DON", kTokenDon, kKindDon, F::kWord, 1},
    {"DOF", kTokenDof, kKindDof, F::kNone, 0},        {"FLS", kTokenFls, kKindFls, F::kWord, 0},
    {"S1M", kTokenS1m, kKindS1m, F::kNone, 0},        {"S2M", kTokenS2m, kKindS2m, F::kNone, 0},
    {"TOF", kTokenTof, kKindTof, F::kNone, 0},        {"IVG", kTokenIvg, kKindIvg, F::kWord, 0},
    {"SSL", kTokenSsl, kKindSsl, F::kWord, 0},        {"END", kTokenEnd0, kKindEnd0, F::kOptWord, 0},
    {"END1", kTokenEnd1, kKindEnd1, F::kOptWord, 0},  {"END2", kTokenEnd2, kKindEnd2, F::kOptWord, 0},
    {"SED", kTokenSed, kKindSed, F::kNone, 0},        {"DGR", kTokenDgr, kKindDgr, F::kWord, 0},
    {"S1A", kTokenS1a, kKindS1a, F::kWord, 0},        {"S1B", kTokenS1b, kKindS1b, F::kWord, 0},
    {"S2A", kTokenS2a, kKindS2a, F::kWord, 0},
};
static_assert(std::size(kKeywords) == 35);

// Every name fits in four bytes, so a look-up compares one word per command.
constexpr size_t kMaxNameLength = 4;

// Each byte shifts the earlier ones up, so GRP gives 0x475250 and END differs from END1,
// 0x454E4431.
constexpr uint32_t PackName(std::string_view name) {
  uint32_t key = 0;
  for (const char c : name) key = key << 8 | static_cast<uint8_t>(ToUpperAscii(static_cast<uint8_t>(c)));
  return key;
}

constexpr auto kPackedNames = [] {
  std::array<uint32_t, std::size(kKeywords)> keys{};
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = PackName(kKeywords[i].name);
  return keys;
}();

// The lowest and highest tokens in the table; a keyword token outside them would index past the
// array below and stop compilation.
constexpr int32_t kFirstKeywordToken = kTokenSel;
constexpr int32_t kLastKeywordToken = kTokenS2m;

// 38 slots for 35 keywords: the tokens of the sharp line, the slash line and the at sign lie in
// between and keep NULL.
constexpr auto kKeywordsByToken = [] {
  std::array<const Keyword*, kLastKeywordToken - kFirstKeywordToken + 1> byToken{};
  for (const Keyword& keyword : kKeywords) byToken[keyword.token - kFirstKeywordToken] = &keyword;
  return byToken;
}();

}  // namespace

const Keyword* FindKeyword(std::string_view name) {
  // Longer names must be refused before packing, which shifts a fifth byte's predecessor out:
  // XEND1 would give the key of END1.
  if (name.size() > kMaxNameLength) return nullptr;
  const uint32_t key = PackName(name);
  for (size_t i = 0; i < kPackedNames.size(); ++i)
    if (kPackedNames[i] == key) return &kKeywords[i];
  return nullptr;
}

const Keyword* KeywordOfToken(int32_t token) {
  if (token < kFirstKeywordToken || token > kLastKeywordToken) return nullptr;
  return kKeywordsByToken[token - kFirstKeywordToken];
}

}  // namespace TextScript
