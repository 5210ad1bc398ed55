/*
 * Measures the 32-bit blend kernels, plain and vector, against reference formulas written
 * separately for each form. KernelMatches is the meeting point: it packs an Inputs into
 * BlendParams, picks the table entry for its mode and row, and has each drawn pixel compared with
 * reference::Pixel. The tolerance test runs no kernel; it compares the two references with each
 * other, so its bounds carry over to the kernels through the matching tests. The random generators
 * have fixed seeds and are passed by reference, so a failure repeats and successive grids differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dxdraw/kernels/blend_proc.h"
#include "dxdraw/kernels/kernel_reference.h"
#include "dxdraw/kernels/kernel_run.h"
#include "dxdraw/kernels/padded_grid.h"
#include "dxdraw/kernels/vector_build.h"

namespace {

using reference::Form;
using reference::Inputs;

// TablesHoldTheDesignedEntries takes this list as the complete set of modes with kernels, so a
// mode that gains a table entry must be added here too.
constexpr uint32_t kModes[] = {BlendCopy,     BlendBrightness, BlendLevel, BlendAdd,
                               BlendSubtract, BlendRule,       BlendXor,   BlendDest};
constexpr uint32_t kRows[] = {DestAlphaFromSource, DestAlphaAdd, DestAlphaSubtract, DestAlphaKeep};
// Keeps the whole top byte but only part of each colour channel (0x3F, 0xC0 and 0xF0), so a kernel
// that masks by whole channels instead of bit by bit gives a wrong pixel.
constexpr uint32_t kKeyMask = 0xFF3FC0F0;  // what a colour-key blit might pass

// The level at which the mode's range ends. Anything higher must draw the same as this value,
// which the clamping test checks.
int32_t TopLevelOf(uint32_t mode) {
  return mode == BlendBrightness || mode == BlendLevel ? 512 : mode == BlendRule ? 511 : 256;
}

// The ends, the middle and the steps around 256, where the longer ranges pass into their upper
// half. No entry may exceed TopLevelOf(mode), because the caller hands the level to the reference
// unclamped.
std::vector<int32_t> LevelsOf(uint32_t mode) {
  std::vector<int32_t> levels = {0, 1, 2, 100, 128, 255, 256};
  if (mode == BlendBrightness || mode == BlendLevel) levels.insert(levels.end(), {257, 300, 384, 511, 512});
  if (mode == BlendRule) levels.insert(levels.end(), {257, 384, 411, 510, 511});
  return levels;
}

// Bytes that hit the ends of every range more often than chance would.
uint32_t RandomPixel(std::mt19937& rng) {
  static const uint8_t kEdges[] = {0, 1, 2, 127, 128, 254, 255};
  uint32_t pixel = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t r = rng();
    // One draw serves both choices: bit 0 decides between an edge value and a free byte, the bits
    // above it pick the edge, and bits 8 to 15 are the free byte. A draw of 5 has bit 0 set and (5
    // >> 1) % 7 = 2, which gives kEdges[2] = 2.
    pixel |= ((r & 1) ? kEdges[(r >> 1) % 7] : (r >> 8) & 0xFF) << shift;
  }
  return pixel;
}

const std::array<BlendProc, kBlendTableSize>& TableOf(Form form) {
  return form == Form::Plain ? BlendProcs32 : BlendProcs32Mmx;
}

BlendParams ParamsOf(const Inputs& in) {
  BlendParams p{};
  // The index bits for mode and row share the flags word with the two option bits. The level goes
  // in as given, even out of range, so that the kernel has to do the clamping.
  p.flags = BlendIndex(in.mode, in.row) | (in.sourceAlpha ? BlendFlagSourceAlpha : 0) |
            (in.colorKey ? BlendFlagColorKey : 0);
  p.level = in.level;
  p.colorMask = in.colorMask;
  return p;
}

std::string Describe(Form form, const Inputs& in) {
  return std::string(form == Form::Plain ? "plain" : "vector") + " mode " + std::to_string(in.mode) +
         " row " + std::to_string(in.row) + (in.sourceAlpha ? " source-alpha" : "") +
         (in.colorKey ? " colour-key" : "") + " level " + std::to_string(in.level);
}

// Runs the table's kernel over random grids and compares every pixel with the reference of its
// form (computed at `expectedLevel`); the vector form leaves an odd last column alone. Widths past
// two wide chunks reach the paired and unrolled loops.
::testing::AssertionResult KernelMatches(Form form, const Inputs& in, int width, int height, bool bottomUp,
                                         std::mt19937& rng, int32_t expectedLevel) {
  // The kernel sees in.level while the reference sees expectedLevel. The two differ only in the
  // clamping test.
  Inputs expectedIn = in;
  expectedIn.level = expectedLevel;
  // Clearing bit 0 rounds down to whole pairs: 33 becomes 32, so column 32 must keep its old
  // value, and a width of 1 expects no change at all.
  const int drawn = form == Form::Mmx ? width & ~1 : width;
  // The grid role is ignored, so every grid is filled from the same edge-heavy distribution.
  return KernelRunMatches<uint32_t>(
      TableOf(form)[BlendIndex(in.mode, in.row)], ParamsOf(in), width, height, bottomUp,
      [&](GridRole) { return RandomPixel(rng); },
      [&](uint32_t s, uint32_t d, uint32_t m, int x) {
        return x < drawn ? reference::Pixel(form, expectedIn, s, d, m) : d;
      },
      Describe(form, in));
}

// Every vector build runs where the processor allows; the widest is put back.
class SpanWidths : public ::testing::TestWithParam<VectorBuild> {
 protected:
  void SetUp() override { LimitVectorBuild(GetParam()); }
  // The limit outlives the fixture, so without this the later tests would run under whatever build
  // was chosen last.
  void TearDown() override { LimitVectorBuild(VectorBuild::k512); }
};
INSTANTIATE_TEST_SUITE_P(Blend32Kernels, SpanWidths,
                         ::testing::Values(VectorBuild::k128, VectorBuild::k256, VectorBuild::k512),
                         [](const auto& info) { return VectorBuildName(info.param); });

TEST_P(SpanWidths, EveryEntryMatchesTheFormulasOfItsForm) {
  // The grids depend on how many draws came before, so adding a width or level changes the data of
  // the combinations after it.
  std::mt19937 rng(1);
  int failures = 0;
  for (Form form : {Form::Plain, Form::Mmx})
    for (uint32_t mode : kModes)
      for (uint32_t row : kRows)
        for (int variant = 0; variant < 4; ++variant)
          for (int32_t level : LevelsOf(mode))
            for (int width : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 33, 65})
              for (bool bottomUp : {false, true}) {
                // Bit 0 of the variant is source alpha and bit 1 the colour key, so 0 to 3 covers
                // neither, each alone, and both.
                const bool key = variant & 2;
                // Without a key the mask is all ones, which leaves the reference's result the same
                // whether or not it applies the mask.
                const Inputs in{mode, row, (variant & 1) != 0, key, key ? kKeyMask : 0xFFFFFFFFu, level};
                const auto result = KernelMatches(form, in, width, 3, bottomUp, rng, level);
                EXPECT_TRUE(result);
                // A broken kernel would fail in thousands of combinations, so the test gives up at
                // the eleventh failure.
                if (!result && ++failures > 10) return;
              }
}

// Every level of each mode's range, since the weights come from tables indexed by it.
TEST_P(SpanWidths, EveryLevelOfEachModeMatches) {
  std::mt19937 rng(3);
  int failures = 0;
  for (Form form : {Form::Plain, Form::Mmx})
    for (uint32_t mode : kModes) {
      const int32_t top = TopLevelOf(mode);
      for (int32_t level = 0; level <= top; ++level)
        for (bool sourceAlpha : {false, true}) {
          // One row is enough here because the test above crosses the rows with a selection of
          // levels.
          const Inputs in{mode, DestAlphaKeep, sourceAlpha, false, 0xFFFFFFFFu, level};
          // An odd width keeps the vector form's untouched last column in play at every level.
          const auto result = KernelMatches(form, in, 33, 2, false, rng, level);
          EXPECT_TRUE(result);
          if (!result && ++failures > 10) return;
        }
    }
}

TEST(Blend32Kernels, LevelsOutsideTheModesRangeAreClamped) {
  std::mt19937 rng(2);
  for (Form form : {Form::Plain, Form::Mmx})
    for (uint32_t mode : kModes) {
      const int32_t top = TopLevelOf(mode);
      // The high 16 bits are not read; the low 16 are signed.
      const std::pair<int32_t, int32_t> cases[] = {{-5, 0}, {0x7FFF, top}, {0x10080, 128}, {0xFFFF, 0}, {top + 1, top}};
      for (const auto& [given, clamped] : cases) {
        const Inputs in{mode, DestAlphaAdd, true, false, 0xFFFFFFFFu, given};
        EXPECT_TRUE(KernelMatches(form, in, 6, 2, false, rng, clamped));
      }
    }
}

TEST(Blend32Kernels, EmptyAreasAndSingleRowsWithZeroPitch) {
  PaddedGrid<uint32_t> dest(4, 1, false), source(4, 1, false);
  // Each column gets a different value, so a pixel copied to the wrong column shows up.
  for (int x = 0; x < 4; ++x) source.Set(x, 0, 0x11223344u * (x + 1));
  BlendParams params{};
  params.colorMask = 0xFFFFFFFF;
  for (Form form : {Form::Plain, Form::Mmx}) {
    const BlendProc copy = TableOf(form)[BlendCopy];
    // Zero and negative sizes in each direction must all return without drawing. The mask is null
    // throughout, as a copy has no use for one.
    const std::pair<int, int> empty[] = {{0, 1}, {4, 0}, {-2, 1}, {4, -1}};
    for (const auto& [width, height] : empty)
      copy(dest.First(), source.First(), nullptr, width, &params, 0, 0, 0, height);
    EXPECT_TRUE(dest.CanariesIntact());
    // Nothing has set this grid, so its pixels still hold the fill pattern it was created with.
    EXPECT_EQ(dest.Get(0, 0), 0xA5A5A5A5u);
  }
  // The vector form works in whole pairs: a width of 1 draws nothing, the plain form draws it.
  BlendProcs32Mmx[BlendCopy](dest.First(), source.First(), nullptr, 1, &params, 0, 0, 0, 1);
  EXPECT_EQ(dest.Get(0, 0), 0xA5A5A5A5u);
  // This has to follow the vector call of width 1: once the plain form has drawn the pixel, the
  // fill pattern is gone and could no longer prove that the vector form left it alone.
  BlendProcs32[BlendCopy](dest.First(), source.First(), nullptr, 1, &params, 0, 0, 0, 1);
  EXPECT_EQ(dest.Get(0, 0), source.Get(0, 0));
  BlendProcs32Mmx[BlendCopy](dest.First(), source.First(), nullptr, 4, &params, 0, 0, 0, 1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.Get(x, 0), source.Get(x, 0));
  EXPECT_TRUE(dest.CanariesIntact());
}

// One pixel of each form, for the values the design names.
TEST(Blend32Kernels, NamedValues) {
  struct Case {
    // May also carry row bits shifted by kBlendRowShift, which is why the table index below is
    // masked out of it.
    uint32_t mode;
    uint32_t flags;
    int32_t level;
    uint32_t s, d, m;
    uint32_t plain, vector;  // the new pixel of each form
  };
  // For the rule mode the two thresholds are 256 - 100 = 156 and 511 - 100 = 411. Where the plain
  // and vector columns differ, the gap is one step: level 1 turns 0xFF into 0xFE in the plain form
  // only, and subtracting at level 1 takes 0x0A to 0x09 in the vector form only.
  const Case cases[] = {
      // A plain copy takes all four bytes.
      {BlendCopy, 0, 0, 0x7F102030, 0x00405060, 0, 0x7F102030, 0x7F102030},
      // Source alpha: T_s 0 gives the source, 255 the destination, and row 0 still copies T_s.
      {BlendCopy, BlendFlagSourceAlpha, 0, 0x00102030, 0x00405060, 0, 0x00102030, 0x00102030},
      {BlendCopy, BlendFlagSourceAlpha, 0, 0xFF102030, 0x00405060, 0, 0xFF405060, 0xFF405060},
      {BlendLevel, 0, 0, 0x00FFFFFF, 0x00102030, 0, 0x00102030, 0x00102030},
      {BlendLevel, 0, 256, 0x00FFFFFF, 0x00102030, 0, 0x00FFFFFF, 0x00FFFFFF},
      {BlendLevel, 0, 128, 0x00FFFFFF, 0x00000000, 0, 0x007F7F7F, 0x007F7F7F},
      {BlendLevel, 0, 1, 0x00FFFFFF, 0x00FFFFFF, 0, 0x00FEFEFE, 0x00FFFFFF},
      {BlendBrightness, 0, 0, 0x00FFFFFF, 0x00123456, 0, 0x00000000, 0x00000000},
      {BlendBrightness, 0, 512, 0x00000000, 0x00123456, 0, 0x00FFFFFF, 0x00FFFFFF},
      {BlendAdd, 0, 256, 0x00F0F0F0, 0x00202020, 0, 0x00FFFFFF, 0x00FFFFFF},
      {BlendSubtract, 0, 256, 0x00F0F0F0, 0x00202020, 0, 0x00000000, 0x00000000},
      {BlendSubtract, 0, 1, 0x00FFFFFF, 0x000A0A0A, 0, 0x000A0A0A, 0x00090909},
      {BlendXor, 0, 0, 0x00FFFFFF, 0x00123456, 0, 0x00123456, 0x00123456},
      // Mask value 100: destination up to level 156, source from 411.
      {BlendRule, 0, 156, 0x00FFFFFF, 0x00000000, 100, 0x00000000, 0x00000000},
      {BlendRule, 0, 411, 0x00FFFFFF, 0x00000000, 100, 0x00FFFFFF, 0x00FFFFFF},
      {BlendRule, 0, 0, 0x00FFFFFF, 0x00000000, 255, 0x00000000, 0x00000000},
      {BlendRule, 0, 511, 0x00FFFFFF, 0x00000000, 0, 0x00FFFFFF, 0x00FFFFFF},
      // The destination blend keeps T, and a transparent destination its colour.
      {BlendDest, 0, 256, 0x00FFFFFF, 0xFF123456, 0, 0xFF123456, 0xFF123456},
      {BlendDest, 0, 256, 0x00FFFFFF, 0x00123456, 0, 0x00FFFFFF, 0x00FFFFFF},
      // Row 1 over an opaque destination gives T 0; row 2 with an opaque source T 255.
      {BlendCopy | DestAlphaAdd << kBlendRowShift, 0, 0, 0xC0000000, 0x00000000, 0, 0x00000000, 0x00000000},
      {BlendCopy | DestAlphaSubtract << kBlendRowShift, 0, 0, 0x00000000, 0x40000000, 0, 0xFF000000, 0xFF000000},
      // The colour key masks blue and red away in every mode.
      {BlendAdd, BlendFlagColorKey, 256, 0x00FFFFFF, 0x00000000, 0, 0x0000FF00, 0x0000FF00},
  };
  for (const Case& c : cases) {
    BlendParams params{};
    params.flags = c.mode | c.flags;
    params.level = c.level;
    params.colorMask = (c.flags & BlendFlagColorKey) ? 0xFF00FF00u : 0xFFFFFFFFu;
    for (Form form : {Form::Plain, Form::Mmx}) {
      // Two equal pixels make one whole pair, the least the vector form draws. The pitch of 8 is
      // those two pixels in bytes.
      uint32_t dest[2] = {c.d, c.d};
      const uint32_t source[2] = {c.s, c.s}, mask[2] = {c.m, c.m};
      TableOf(form)[c.mode & kBlendIndexMask](dest, source, mask, 2, &params, 8, 8, 8, 1);
      EXPECT_EQ(dest[0], form == Form::Plain ? c.plain : c.vector)
          << "mode " << c.mode << " level " << c.level << (form == Form::Plain ? " plain" : " vector");
    }
  }
}

// How far the vector form may stray from the plain one, per channel, over every row.
TEST(Blend32Kernels, VectorFormStaysWithinItsTolerances) {
  struct Tolerance {
    uint32_t mode;
    bool sourceAlpha;
    bool overFull;  // levels 257 and up
    // Inclusive bounds on vector minus plain, so a negative low means the vector form may come out
    // darker.
    int low, high;
  };
  const Tolerance table[] = {
      {BlendCopy, false, false, 0, 0},        {BlendAdd, false, false, 0, 0},
      {BlendXor, false, false, 0, 0},         {BlendBrightness, false, false, 0, 0},
      {BlendLevel, false, false, 0, 1},       {BlendBrightness, false, true, 0, 1},
      {BlendLevel, false, true, 0, 1},        {BlendSubtract, false, false, -1, 0},
      {BlendCopy, true, false, -1, 2},        {BlendBrightness, true, false, -1, 2},
      {BlendLevel, true, false, -1, 2},       {BlendRule, false, false, -1, 2},
      {BlendRule, false, true, -1, 2},        {BlendDest, false, false, -1, 2},
      {BlendAdd, true, false, -1, 2},         {BlendBrightness, true, true, -1, 3},
      {BlendLevel, true, true, -1, 3},        {BlendSubtract, true, false, -3, 0},
      {BlendRule, true, false, -2, 3},        {BlendRule, true, true, -2, 3},
      {BlendDest, true, false, -2, 3},        {BlendXor, true, false, -1, 2},
  };
  std::mt19937 rng(3);
  for (const Tolerance& t : table) {
    // An overFull entry needs a mode whose range goes past 256; for others the loop below would
    // have no level to visit.
    const int32_t top = t.overFull ? TopLevelOf(t.mode) : 256;
    int worstLow = 0, worstHigh = 0;
    // Steps of 5 sample the range cheaply, and from 257 they land exactly on 512 (257 + 51 * 5).
    for (int32_t level = t.overFull ? 257 : 0; level <= top; level += 5)
      for (int i = 0; i < 400; ++i) {
        const Inputs in{t.mode, DestAlphaFromSource, t.sourceAlpha, false, 0xFFFFFFFFu, level};
        const uint32_t s = RandomPixel(rng), d = RandomPixel(rng), m = RandomPixel(rng);
        const uint32_t plain = reference::Pixel(Form::Plain, in, s, d, m);
        const uint32_t vector = reference::Pixel(Form::Mmx, in, s, d, m);
        // The tolerances cover the colour channels only; the top byte must agree exactly.
        ASSERT_EQ(plain >> 24, vector >> 24);
        for (int shift = 0; shift < 24; shift += 8) {
          int p = static_cast<int>((plain >> shift) & 0xFF), v = static_cast<int>((vector >> shift) & 0xFF);
          if (t.mode == BlendXor) {  // the value XORed in is what may differ
            // XORing with the destination again recovers the value that was XORed in. Without it,
            // values 0x7F and 0x80 over a destination of 0x80 would compare as 0xFF and 0x00, a
            // gap of 255 for a real difference of 1.
            p ^= static_cast<int>((d >> shift) & 0xFF);
            v ^= static_cast<int>((d >> shift) & 0xFF);
          }
          // Both extremes start at 0 and are judged after all samples, so a failure reports the
          // worst gap, not the first.
          worstLow = std::min(worstLow, v - p);
          worstHigh = std::max(worstHigh, v - p);
        }
      }
    EXPECT_GE(worstLow, t.low) << "mode " << t.mode << " source alpha " << t.sourceAlpha << " over full " << t.overFull;
    EXPECT_LE(worstHigh, t.high) << "mode " << t.mode << " source alpha " << t.sourceAlpha << " over full " << t.overFull;
  }
}

TEST(Blend32Kernels, TablesHoldTheDesignedEntries) {
  for (uint32_t row : kRows)
    for (uint32_t mode = 0; mode < 16; ++mode) {
      // Modes outside kModes must have null entries in both tables, so a stray kernel fails here
      // as surely as a missing one.
      const bool has = std::find(std::begin(kModes), std::end(kModes), mode) != std::end(kModes);
      const uint32_t index = BlendIndex(mode, row);
      EXPECT_EQ(BlendProcs32[index] != nullptr, has) << index;
      EXPECT_EQ(BlendProcs32Mmx[index] != nullptr, has) << index;
    }
  // One destination-blend kernel serves all four rows.
  EXPECT_EQ(BlendProcs32[BlendIndex(BlendDest, 0)], BlendProcs32[BlendIndex(BlendDest, 3)]);
  EXPECT_EQ(BlendProcs32Mmx[BlendIndex(BlendDest, 1)], BlendProcs32Mmx[BlendIndex(BlendDest, 2)]);
}

}  // namespace
