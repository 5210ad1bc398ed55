#pragma once
// The parameter block handed to every blit and span kernel, and the meanings of its flags.
#include <cstdint>

namespace DxDraw {
class DxSurface;
}

// Blend modes: bits 0-3 of BlendParams::flags.
enum BlendMode : uint32_t {
  BlendCopy = 0,
  BlendBrightness = 1,
  BlendLevel = 2,
  BlendAdd = 3,
  BlendSubtract = 4,
  BlendRule = 5,
  BlendRuleCut = 6,
  BlendBrightAdd = 7,
  BlendBrightSubtract = 8,
  BlendTranslucent = 9,
  BlendXor = 10,
  BlendDest = 11,
  BlendDestKey = 12,
  BlendAndMask = 13,
};

// Destination-alpha rows: bits 4-5 of BlendParams::flags; they decide the transparency written.
enum BlendRow : uint32_t {
  DestAlphaFromSource = 0,
  DestAlphaAdd = 1,
  DestAlphaSubtract = 2,
  DestAlphaKeep = 3,
};

constexpr uint32_t kBlendRowShift = 4;
constexpr uint32_t kBlendModeMask = 0x0F;
// The low byte of the flags, row * 16 + mode, indexes the kernel tables.
constexpr uint32_t kBlendIndexMask = 0xFF;
constexpr uint32_t kBlendTableSize = 64;

constexpr uint32_t BlendFlagSourceAlpha = 0x10000;
constexpr uint32_t BlendFlagInvertRule = 0x20000;
constexpr uint32_t BlendFlagColorKey = 0x40000;
constexpr uint32_t BlendFlagNoShortcut = 0x10000000;

constexpr uint32_t BlendIndex(uint32_t mode, uint32_t row) { return (row << kBlendRowShift) | mode; }

struct BlendParams {
  uint32_t flags;
  // Only the low 16 bits count, read as a signed value; 256 is the full level in 32 bits.
  int32_t level;
  uint32_t colorKey;
  uint32_t destKey;
  uint32_t colorMask;
  // The rule surface of BlendRule and BlendRuleCut; the blit turns it into the mask arguments.
  DxDraw::DxSurface* maskSurface;
  uint32_t ruleXor[2];
};

// The level as the kernels read it.
constexpr int32_t BlendLevelOf(const BlendParams& params) {
  return static_cast<int16_t>(static_cast<uint32_t>(params.level) & 0xFFFF);
}
