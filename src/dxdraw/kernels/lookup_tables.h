#pragma once
// Constant tables of the 32-bit arithmetic. Their contents follow from a rule; nothing writes them.
#include <array>
#include <cstdint>

// [k][x] = floor(x * k / 255): x weighted by an opacity k.
extern const std::array<std::array<uint8_t, 256>, 256> AlphaScaleTable;
// [l][x] = floor(x * l / 256): x scaled by a level l of 0..256.
extern const std::array<std::array<uint8_t, 256>, 257> LevelScaleTable;

// Weights of the vector forms: four 16-bit fields (blue, green, red, and 0 for the transparency),
// blue in the low bits. W1(a) is 0 for a = 0 and a + 1 otherwise, so that 255 weighs exactly 256.
extern const std::array<uint64_t, 256> MmxAlphaWeights;     // W1(a)
extern const std::array<uint64_t, 256> MmxAlphaWeightsInv;  // 256 - W1(a)
extern const std::array<uint64_t, 257> MmxLevelWeights;     // l
extern const std::array<uint64_t, 257> MmxLevelWeightsInv;  // 256 - l

// Indexed by T_d * 256 + T_s (inverted alphas): the transparency left when the opacities add
// (saturating) or when the source's opacity is taken from the destination's.
extern const std::array<uint8_t, 65536> AlphaAddTable;
extern const std::array<uint8_t, 65536> AlphaSubtractTable;
// [i] = min(255, max(0, i - 256)): the rule weight of mask value plus level.
extern const std::array<uint8_t, 768> RuleAlphaTable;

// One 16-bit field of a weight entry.
constexpr uint32_t WeightOf(uint64_t entry) { return static_cast<uint32_t>(entry & 0xFFFF); }
