#include "script/keywords.h"

#include <iterator>

#include "script/lexer.h"
#include "script/statement_kind.h"

namespace TextScript {
namespace {

using F = OperandForm;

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

}  // namespace

const Keyword* FindKeyword(std::string_view upperName) {
  for (const Keyword& keyword : kKeywords)
    if (keyword.name == upperName) return &keyword;
  return nullptr;
}

const Keyword* KeywordOfToken(int32_t token) {
  for (const Keyword& keyword : kKeywords)
    if (keyword.token == token) return &keyword;
  return nullptr;
}

}  // namespace TextScript
