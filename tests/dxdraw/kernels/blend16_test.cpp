#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dxdraw/kernels/blend16_tables.h"
#include "dxdraw/kernels/blend_proc.h"
#include "dxdraw/kernels/kernel16_reference.h"
#include "dxdraw/kernels/kernel_run.h"
#include "dxdraw/kernels/padded_grid.h"
#include "dxdraw/kernels/vector_build.h"

namespace {

using reference16::Form;
using reference16::Inputs;

constexpr uint32_t kRows[] = {DestAlphaFromSource, DestAlphaAdd, DestAlphaSubtract, DestAlphaKeep};
constexpr uint32_t kVariants[] = {0, 0x10000, 0x40000, 0x50000, 0x30000};
constexpr uint32_t kColorKey = 0xABCD9234;  // the key is its low 15 bits, 0x1234
constexpr uint32_t kDestKey = 0x00FFDA5A;   // 0x5A5A
constexpr uint16_t kKey = 0x1234, kDKey = 0x5A5A;

// The top of each mode's domain (BlendRule and BlendRuleCut take any level; beyond these they
// repeat the top's result).
int32_t TopLevelOf(uint32_t mode) {
  return mode == BlendBrightness || mode == BlendAdd || mode == BlendBrightAdd || mode == BlendRule ? 64 : 32;
}

std::vector<int32_t> LevelsOf(uint32_t mode) {
  if (mode == BlendCopy || mode == BlendXor || mode == BlendAndMask) return {0};
  std::vector<int32_t> levels = {0, 1, 15, 16, 31, 32};
  if (TopLevelOf(mode) == 64) levels.insert(levels.end(), {33, 40, 48, 63, 64});
  return levels;
}

// Channel values at the ends of the range, the colour keys and both flags, more often than chance.
uint16_t RandomPixel(std::mt19937& rng, uint16_t key) {
  static const uint8_t kEdges[] = {0, 1, 15, 16, 30, 31};
  const uint32_t r = rng();
  const uint16_t flag = (r & 0x80000000u) ? 0x8000 : 0;
  if (r % 5 == 0) return static_cast<uint16_t>(key | flag);
  uint16_t p = flag;
  for (int shift = 0; shift < 15; shift += 5) {
    const uint32_t c = rng();
    p |= static_cast<uint16_t>(((c & 1) ? kEdges[(c >> 1) % 6] : (c >> 8) & 31) << shift);
  }
  return p;
}

const std::array<BlendProc, kBlendTableSize>& TableOf(Form form) {
  return form == Form::Plain ? BlendProcs16 : BlendProcs16Mmx;
}

BlendParams ParamsOf(const Inputs& in) {
  BlendParams p{};
  p.flags = BlendIndex(in.mode, in.row) | in.variant;
  p.level = in.level;
  p.colorKey = in.colorKey;
  p.destKey = in.destKey;
  p.colorMask = in.colorMask;
  p.ruleXor[0] = in.ruleXor[0];
  p.ruleXor[1] = in.ruleXor[1];
  return p;
}

Inputs InputsOf(uint32_t mode, uint32_t row, uint32_t variant, int32_t level) {
  return Inputs{mode, row, variant, level, kColorKey, kDestKey, 0x00008000u | 0x7BDE, {0, 0}};
}

std::string Describe(Form form, const Inputs& in) {
  char text[160];
  std::snprintf(text, sizeof text, "%s mode %u row %u variant %X level %d mask %08X xor %08X:%08X",
                form == Form::Plain ? "plain" : "vector", in.mode, in.row, in.variant, in.level, in.colorMask,
                in.ruleXor[0], in.ruleXor[1]);
  return text;
}

// Runs the table's kernel over random grids and compares every pixel with the reference of its
// form at `expectedLevel`.
::testing::AssertionResult KernelMatches(Form form, const Inputs& in, int width, int height, bool bottomUp,
                                         std::mt19937& rng, int32_t expectedLevel) {
  Inputs expectedIn = in;
  expectedIn.level = expectedLevel;
  return KernelRunMatches<uint16_t>(
      TableOf(form)[BlendIndex(in.mode, in.row)], ParamsOf(in), width, height, bottomUp,
      [&](GridRole role) {
        return role == GridRole::kMask ? static_cast<uint16_t>(rng())
                                       : RandomPixel(rng, role == GridRole::kDest ? kDKey : kKey);
      },
      [&](uint16_t s, uint16_t d, uint16_t m, int x) {
        return reference16::Pixel(form, expectedIn, s, d, m, x, width);
      },
      Describe(form, in));
}

// Every entry of a form's table at each mode's levels, in every row and loop variant, over the
// widths given and both row orders.
void ExpectEveryEntryMatches(Form form, std::initializer_list<int> widths, int height, uint32_t seed) {
  std::mt19937 rng(seed);
  int failures = 0;
  for (uint32_t mode = 0; mode < 14; ++mode)
    for (uint32_t row : kRows)
      for (uint32_t variant : kVariants)
        for (int32_t level : LevelsOf(mode))
          for (int width : widths)
            for (bool bottomUp : {false, true}) {
              const auto result =
                  KernelMatches(form, InputsOf(mode, row, variant, level), width, height, bottomUp, rng, level);
              EXPECT_TRUE(result);
              if (!result && ++failures > 10) return;
            }
}

void ExpectLevelsClamped(Form form) {
  std::mt19937 rng(3);
  for (uint32_t mode = 0; mode < 14; ++mode) {
    const int32_t top = TopLevelOf(mode);
    // The high 16 bits are not read; the low 16 are signed.
    const std::pair<int32_t, int32_t> cases[] = {{-5, 0}, {0x7FFF, top}, {0x10010, 16}, {0xFFFF, 0}, {top + 1, top}};
    for (const auto& [given, clamped] : cases)
      EXPECT_TRUE(KernelMatches(form, InputsOf(mode, DestAlphaKeep, 0, given), 9, 2, false, rng, clamped));
  }
}

class Blend16 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { DxDraw::BuildBlendTables(); }
};

TEST_F(Blend16, TablesHoldTheirFormulas) {
  for (int s = 0; s < 32; ++s)
    for (int d = 0; d < 32; ++d) {
      const int i = s * 32 + d;
      for (int l = 0; l <= 32; ++l) {
        ASSERT_EQ(MixTable16[l][i], reference16::Mix(l, s, d)) << l << " " << s << " " << d;
        ASSERT_EQ(SubtractTable16[l][i], reference16::Subtract(l, s, d)) << l << " " << s << " " << d;
      }
      for (int l = 0; l <= 64; ++l) ASSERT_EQ(AddTable16[l][i], reference16::Add(l, s, d)) << l << " " << s << " " << d;
    }
  for (uint32_t c = 0; c < 32768; ++c)
    ASSERT_EQ(ChannelSpreadTable[c], (c >> 10) << 20 | ((c >> 5) & 31) << 10 | (c & 31)) << c;
  // Chosen points: 5 - 1/32 truncates to 4; level 40 takes black to 7; 20 + 20 saturates.
  EXPECT_EQ(SubtractTable16[1][1 * 32 + 5], 4);
  EXPECT_EQ(AddTable16[40][0 * 32 + 9], 7);
  EXPECT_EQ(AddTable16[64][3 * 32 + 0], 31);
  EXPECT_EQ(AddTable16[32][20 * 32 + 20], 31);
  EXPECT_EQ(MixTable16[0][7 * 32 + 25], 25);
  EXPECT_EQ(MixTable16[32][7 * 32 + 25], 7);
  EXPECT_EQ(ChannelSpreadTable[0x7FFF], 0x01F07C1Fu);
}

TEST_F(Blend16, LevelLookupWorksChannelByChannel) {
  // Blue 1, green 2, red 3 over blue 31, green 0, red 16 at level 16.
  const uint16_t s = 0x8000 | 3 << 10 | 2 << 5 | 1, d = 16 << 10 | 31;
  EXPECT_EQ(LevelLookup16(MixTable16[16], s, d), (9 << 10) | (1 << 5) | 16);
  EXPECT_EQ(LevelLookup16(AddTable16[64], s, d), 0x7FFF);
}

TEST_F(Blend16, EveryPlainEntryMatchesTheFormulas) { ExpectEveryEntryMatches(Form::Plain, {1, 2, 3, 5, 8, 17}, 3, 1); }

// The parameters the blit passes through: the high halves of the AND mask pair with odd columns
// in the loop that skips nothing, the rule inversion and keys are read only as far as they count.
TEST_F(Blend16, MasksAndInversionsOfThePlainForm) {
  std::mt19937 rng(2);
  for (uint32_t variant : {0u, 0x10000u, 0x40000u})
    for (uint32_t row : kRows) {
      Inputs in = InputsOf(BlendAndMask, row, variant, 0);
      in.colorMask = 0x7C0003FF;  // odd columns of the pairs also keep red
      for (int width : {1, 2, 3, 6})
        for (bool bottomUp : {false, true}) EXPECT_TRUE(KernelMatches(Form::Plain, in, width, 2, bottomUp, rng, 0));
    }
  for (uint32_t mode : {BlendRule, BlendRuleCut})
    for (uint32_t ruleXor : {0u, 0xFFFFFFFFu, 0x0000001Eu})
      for (int32_t level : {0, 2, 17, 31, 33, 63, 64}) {
        Inputs in = InputsOf(mode, DestAlphaFromSource, 0, level);
        in.ruleXor[0] = in.ruleXor[1] = ruleXor;
        EXPECT_TRUE(KernelMatches(Form::Plain, in, 9, 2, false, rng, level));
      }
}

TEST_F(Blend16, LevelsOutsideTheDomainAreClamped) { ExpectLevelsClamped(Form::Plain); }

TEST_F(Blend16, EmptyAreasWriteNothing) {
  PaddedGrid<uint16_t> dest(4, 1, false), source(4, 1, false);
  BlendParams params{};
  for (uint32_t mode = 0; mode < 14; ++mode)
    for (int32_t level : {16, 48}) {
      params.flags = mode;
      params.level = level;
      const std::pair<int, int> empty[] = {{0, 1}, {4, 0}, {-2, 1}, {4, -1}};
      for (const auto& [width, height] : empty)
        for (const auto* table : {&BlendProcs16, &BlendProcs16Mmx})
          (*table)[mode](dest.First(), source.First(), source.First(), width, &params, 0, 0, 0, height);
    }
  EXPECT_TRUE(dest.CanariesIntact());
  EXPECT_EQ(dest.Get(0, 0), 0xA5A5);
}

// One pixel, for the values the design names.
TEST_F(Blend16, NamedValues) {
  struct Case {
    uint32_t flags;
    int32_t level;
    uint16_t s, d, m;
    uint16_t expected;
  };
  const uint32_t row3 = DestAlphaKeep << kBlendRowShift;
  const Case cases[] = {
      {BlendLevel, 0, 0x7FFF, 0x8123, 0, 0x0123},          // level 0 keeps the colour; row 0 the source flag
      {BlendLevel, 32, 0x7FFF, 0x8123, 0, 0x7FFF},
      {BlendBrightness, 32, 0x1234, 0, 0, 0x1234},
      {BlendBrightness, 64, 0x0000, 0, 0, 0x7FFF},
      {BlendBrightness | row3, 40, 0x0000, 0x0000, 0, 0x9CE7},  // channel 0 becomes 7; row 3 inverts
      {BlendAdd, 32, 20 << 5, 20 << 5, 0, 31 << 5},
      {BlendAdd, 0, 0x7FFF, 0x0421, 0, 0x0421},
      {BlendSubtract, 32, 0x4321, 0x4321, 0, 0x0000},
      {BlendSubtract, 1, 1, 5, 0, 4},
      {BlendCopy | BlendFlagColorKey, 0, 0x9235, 0x0000, 0, 0x9235},  // the key variant copies a flag
      {BlendCopy | BlendFlagColorKey | BlendFlagSourceAlpha, 0, 0x9235, 0x0042, 0, 0x0042},
      {BlendCopy | BlendFlagSourceAlpha | BlendFlagInvertRule, 0, 0x9235, 0x0042, 0, 0x9235},  // skips nothing
      {BlendXor | BlendFlagColorKey, 0, 0x8001, 0x0003, 0, 0x8002},
      {BlendCopy | row3, 0, 0x0001, 0x8000, 0, 0x0001},
      {BlendCopy | row3, 0, 0x0001, 0x0000, 0, 0x8001},
      // Mask blue 31 weighs 1 at level 1 and 2 at level 2; blue 1 is full at 62, blue 0 at 64.
      {BlendRule, 1, 0x7FFF, 0x0000, 31, 0x0000},
      {BlendRule, 2, 0x7FFF, 0x0000, 31, 0x0421},
      {BlendRule, 32, 0x7FFF, 0x0000, 31, 0x7FFF},
      {BlendRule, 62, 0x7FFF, 0x0000, 1, 0x7FFF},
      {BlendRule, 63, 0x7FFF, 0x0000, 0, 0x7BDE},
      {BlendRuleCut, 5, 0x7FFF, 0x0000, 4, 0x7FFF},
      {BlendRuleCut, 5, 0x7FFF, 0x0000, 5, 0x0000},
      {BlendTranslucent, 0, 0x1234, 0x0042, 0, 0x0042},  // the key of an unflagged source is skipped
      {BlendTranslucent, 0, 0x9234, 0x0042, 0, 0x8042},  // a flagged one is mixed
      {BlendDest, 0, 0x7FFF, 0x8001, 0, 0x7FFF},
      {BlendDestKey, 0, 0x7FFF, 0x5A5A, 0, 0x5A5A},
      {BlendAndMask, 0, 0xFFFF, 0x0000, 0, 0x7BDE},  // the mask's bit 15 is clear here
  };
  for (const Case& c : cases) {
    BlendParams params{};
    params.flags = c.flags;
    params.level = c.level;
    params.colorKey = kColorKey;
    params.destKey = kDestKey;
    params.colorMask = 0x7BDE;
    uint16_t dest = c.d;
    BlendProcs16[c.flags & kBlendIndexMask](&dest, &c.s, &c.m, 1, &params, 2, 2, 2, 1);
    EXPECT_EQ(dest, c.expected) << "flags " << std::hex << c.flags << " level " << std::dec << c.level;
  }
}

TEST_F(Blend16, TablesHoldTheDesignedEntries) {
  for (uint32_t row : kRows)
    for (uint32_t mode = 0; mode < 16; ++mode) {
      EXPECT_EQ(BlendProcs16[BlendIndex(mode, row)] != nullptr, mode < 14);
      EXPECT_EQ(BlendProcs16Mmx[BlendIndex(mode, row)] != nullptr, mode < 14);
    }
}

// The vector form, with every vector build the processor runs; the widest is put back.
class Blend16Vector : public ::testing::TestWithParam<VectorBuild> {
 protected:
  static void SetUpTestSuite() { DxDraw::BuildBlendTables(); }
  void SetUp() override { LimitVectorBuild(GetParam()); }
  void TearDown() override { LimitVectorBuild(VectorBuild::k512); }
};
INSTANTIATE_TEST_SUITE_P(Blend16Kernels, Blend16Vector,
                         ::testing::Values(VectorBuild::k128, VectorBuild::k256, VectorBuild::k512),
                         [](const auto& info) { return VectorBuildName(info.param); });

// Widths that reach every group size (the widest, eight, four) and the pixels after them.
TEST_P(Blend16Vector, EveryEntryMatchesTheFormulas) {
  ExpectEveryEntryMatches(Form::Mmx, {1, 3, 4, 7, 8, 12, 15, 16, 17, 28, 31, 33, 47}, 2, 4);
}

// The two forms side by side over each mode's whole level domain, widths 1 to 8 and both sides
// of the brightness hand-over to its companion, on the same grids.
TEST_P(Blend16Vector, AgreesWithThePlainFormAtEveryLevel) {
  std::mt19937 rng(5);
  int failures = 0;
  for (uint32_t mode = 0; mode < 14; ++mode)
    for (uint32_t row : kRows)
      for (uint32_t variant : {0u, 0x50000u, 0x40000u})
        for (int32_t level = 0; level <= TopLevelOf(mode); ++level)
          for (int width = 1; width <= 8; ++width) {
            PaddedGrid<uint16_t> plain(width, 2, false), vector(width, 2, false), source(width, 2, true),
                mask(width, 2, false);
            for (int y = 0; y < 2; ++y)
              for (int x = 0; x < width; ++x) {
                const uint16_t d = RandomPixel(rng, kDKey);
                plain.Set(x, y, d);
                vector.Set(x, y, d);
                source.Set(x, y, RandomPixel(rng, kKey));
                mask.Set(x, y, static_cast<uint16_t>(rng()));
              }
            const BlendParams params = ParamsOf(InputsOf(mode, row, variant, level));
            const uint32_t index = BlendIndex(mode, row);
            BlendProcs16[index](plain.First(), source.First(), mask.First(), width, &params, plain.Pitch(),
                                source.Pitch(), mask.Pitch(), 2);
            BlendProcs16Mmx[index](vector.First(), source.First(), mask.First(), width, &params, vector.Pitch(),
                                   source.Pitch(), mask.Pitch(), 2);
            bool same = vector.CanariesIntact();
            for (int y = 0; y < 2; ++y)
              for (int x = 0; x < width; ++x) same = same && plain.Get(x, y) == vector.Get(x, y);
            EXPECT_TRUE(same) << "mode " << mode << " row " << row << " variant " << std::hex << variant << std::dec
                              << " level " << level << " width " << width;
            if (!same && ++failures > 10) return;
          }
}

// Where the forms part: the vector groups take the rule inversion per pixel of a group of four
// and pair the AND mask in every loop; the pixels after the last group follow the plain form.
TEST_P(Blend16Vector, GroupsTakeTheirOwnInversionAndMaskPairs) {
  std::mt19937 rng(6);
  for (uint32_t row : kRows)
    for (uint32_t variant : {0u, 0x10000u, 0x40000u, 0x50000u})
      for (int width : {3, 4, 6, 13, 32, 35}) {
        Inputs rule = InputsOf(BlendRule, row, variant, 40);
        rule.ruleXor[0] = 0xFFFF0000;
        rule.ruleXor[1] = 0x001F000A;
        Inputs cut = rule;
        cut.mode = BlendRuleCut;
        cut.level = 16;
        Inputs andMask = InputsOf(BlendAndMask, row, variant, 0);
        andMask.colorMask = 0x7C0003FF;
        for (const Inputs& in : {rule, cut, andMask})
          EXPECT_TRUE(KernelMatches(Form::Mmx, in, width, 2, true, rng, in.level));
      }
}

TEST_P(Blend16Vector, LevelsOutsideTheDomainAreClamped) { ExpectLevelsClamped(Form::Mmx); }

}  // namespace
