/*
 * Compresses greedily: each step emits the longest earlier match found, or one literal byte if
 * none is long enough. Hash chains lead from newest to oldest through positions whose next three
 * bytes hash alike, and a flag byte goes ahead of each group of up to eight items. Matches are
 * written as ring positions, so the decoder must fill its ring from the same start.
 */
#include "tools/lzss_encoder.h"

#include <algorithm>
#include <array>

#include "archive/lzss.h"

namespace {

constexpr size_t kHashBits = 14;
constexpr size_t kMaxChain = 256;
constexpr uint32_t kNone = UINT32_MAX;

uint32_t Hash(const uint8_t* p) { return (p[0] << 10 ^ p[1] << 5 ^ p[2]) & ((1u << kHashBits) - 1); }

// The ring position at which the decoder holds source byte index.
size_t RingPosition(size_t index) { return (lzss::kRingStart + index) & (lzss::kRingSize - 1); }

}  // namespace

std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  out.reserve(size + size / 8 + 1);
  std::vector<uint32_t> head(size_t{1} << kHashBits, kNone);
  std::vector<uint32_t> previous(size, kNone);
  size_t inserted = 0;
  auto insertUpTo = [&](size_t end) {
    for (; inserted < end && inserted + lzss::kMinMatch <= size; ++inserted) {
      const uint32_t h = Hash(data + inserted);
      previous[inserted] = head[h];
      head[h] = static_cast<uint32_t>(inserted);
    }
  };

  size_t i = 0;
  while (i < size) {
    const size_t flagAt = out.size();
    out.push_back(0);
    for (int bit = 0; bit < 8 && i < size; ++bit) {
      // Only positions before i enter the chains, so i never matches itself; those the last match
      // skipped are added now.
      insertUpTo(i);
      size_t bestLength = 0;
      size_t bestStart = 0;
      if (i + lzss::kMinMatch <= size) {
        const size_t limit = std::min(lzss::kMaxMatch, size - i);
        size_t tries = 0;
        // A match may reach back the whole ring: the decoder overwrites a byte only 4096 bytes later.
        for (uint32_t j = head[Hash(data + i)]; j != kNone && i - j <= lzss::kRingSize && tries < kMaxChain;
             j = previous[j], ++tries) {
          // The source may run into the bytes being matched: with j = i - 1, one byte repeats for
          // the whole length.
          size_t length = 0;
          while (length < limit && data[j + length] == data[i + length]) ++length;
          if (length > bestLength) {
            bestLength = length;
            bestStart = j;
            if (length == limit) break;
          }
        }
      }
      if (bestLength >= lzss::kMinMatch) {
        const size_t position = RingPosition(bestStart);
        out.push_back(static_cast<uint8_t>(position));
        // Position 0xABC with length kMinMatch + 2 gives the bytes 0xBC and 0xA2.
        out.push_back(static_cast<uint8_t>((position >> 4 & 0xF0) | (bestLength - lzss::kMinMatch)));
        i += bestLength;
      } else {
        out[flagAt] |= static_cast<uint8_t>(1 << bit);
        out.push_back(data[i++]);
      }
    }
  }
  return out;
}
