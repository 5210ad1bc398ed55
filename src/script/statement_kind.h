#pragma once
// The kind byte of a compiled statement, fixed by the compiler and read by the executors.
#include <cstdint>

namespace TextScript {

enum StatementKind : uint8_t {
  kKindEnd = 0,
  kKindText = 1,
  kKindGrp = 2,
  kKindChr = 3,
  kKindChl = 4,
  kKindLab = 5,
  kKindWav = 8,
  kKindPst = 9,
  kKindSel = 10,
  kKindRms = 11,
  kKindClm = 12,
  kKindLgr = 13,
  kKindVoi = 14,
  kKindJmp = 15,
  kKindRjp = 16,
  kKindPjp = 17,
  kKindRsp = 18,
  kKindRst = 19,
  kKindRsx = 20,
  kKindSfs = 21,
  kKindDon = 22,
  kKindDof = 23,
  kKindTof = 24,
  kKindIvg = 25,
  kKindSsl = 26,
  kKindEnd0 = 27,
  kKindEnd1 = 28,
  kKindEnd2 = 29,
  kKindSed = 30,
  kKindDgr = 31,
  kKindPageBreak = 34,
  kKindFls = 35,
  kKindS1a = 36,
  kKindS1b = 37,
  kKindS1m = 38,
  kKindS2a = 39,
  kKindS2b = 40,
  kKindS2m = 41,
};

}  // namespace TextScript
