/*
 * Opens faces at given cell heights and checks their metrics, the position of the drawn pixels and
 * the stability of repeated drawing. Most position checks reduce a glyph mask to the bounding box
 * of its set pixels and compare that box with the cell or with another box. Other tests compare
 * the raw mask bits, to show that faces open at the same time and a long run of other glyphs do
 * not change a result.
 */
#include "platform/font_face.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The box starts inverted, so the first set pixel replaces all four edges. A mask without ink
// leaves left at INT32_MAX, which is how the space glyph is recognised as blank.
struct InkBox {
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;  // right, bottom inclusive
};

// Mask coordinates start at the mask's own corner, so mask.left and mask.top are added to get
// positions within the character cell.
InkBox InkOf(const GlyphMask& mask) {
  InkBox box;
  for (int32_t y = 0; y < mask.height; ++y)
    for (int32_t x = 0; x < mask.width; ++x)
      if (mask.IsSet(x, y)) {
        box.left = std::min(box.left, mask.left + x);
        box.right = std::max(box.right, mask.left + x);
        box.top = std::min(box.top, mask.top + y);
        box.bottom = std::max(box.bottom, mask.top + y);
      }
  return box;
}

TEST(FontFace, OpensOnlyUsableHeights) {
  EXPECT_EQ(FontFace::Open(u"ＭＳ 明朝", 0), nullptr);
  EXPECT_EQ(FontFace::Open(u"ＭＳ 明朝", -16), nullptr);
  EXPECT_EQ(FontFace::Open(u"ＭＳ 明朝", FontFace::kMaxCellHeight + 1), nullptr);
  const std::unique_ptr<FontFace> face = FontFace::Open(u"ＭＳ 明朝", 16);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->CellHeight(), 16);
  EXPECT_EQ(face->Family(), u"IPA明朝");
  EXPECT_GT(face->Ascent(), 8);
  EXPECT_LT(face->Ascent(), 16);
}

TEST(FontFace, AdvanceWidthsOfAFixedPitchFaceAreHalfAndFullCells) {
  // At height 16, for example, Latin and half-width katakana advance by 8 pixels, and kana and
  // kanji by 16.
  for (int32_t height : {16, 32, 64}) {
    const std::unique_ptr<FontFace> face = FontFace::Open(u"ＭＳ 明朝", height);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->AdvanceWidth(U'A'), height / 2) << height;
    EXPECT_EQ(face->AdvanceWidth(U'ｱ'), height / 2) << height;
    EXPECT_EQ(face->AdvanceWidth(U'あ'), height) << height;
    EXPECT_EQ(face->AdvanceWidth(U'漢'), height) << height;
  }
}

TEST(FontFace, GlyphsSitInTheirCellMeasuredFromItsTopLeftCorner) {
  const std::unique_ptr<FontFace> face = FontFace::Open(u"ＭＳ 明朝", 32);
  ASSERT_NE(face, nullptr);
  for (char32_t c : {U'A', U'g', U'あ', U'漢', U'ー'}) {
    const InkBox ink = InkOf(face->Glyph(c));
    EXPECT_GE(ink.left, 0) << static_cast<uint32_t>(c);
    EXPECT_LT(ink.right, face->AdvanceWidth(c)) << static_cast<uint32_t>(c);
    EXPECT_GE(ink.top, 0) << static_cast<uint32_t>(c);
    EXPECT_LT(ink.bottom, 32) << static_cast<uint32_t>(c);
  }
  // A capital ends above the baseline; a descender goes below the capital.
  EXPECT_LT(InkOf(face->Glyph(U'A')).bottom, face->Ascent());
  // The g has to reach at least four pixels below the A, so a one-pixel rounding difference cannot
  // pass for a descender.
  EXPECT_GT(InkOf(face->Glyph(U'g')).bottom, InkOf(face->Glyph(U'A')).bottom + 3);
  EXPECT_TRUE(face->Glyph(U' ').bits.empty() || InkOf(face->Glyph(U' ')).left == INT32_MAX);
}

TEST(FontFace, TheFourfoldCellHoldsTheSameGlyphFourTimesAsLarge) {
  const std::unique_ptr<FontFace> small = FontFace::Open(u"ＭＳ 明朝", 24);
  const std::unique_ptr<FontFace> large = FontFace::Open(u"ＭＳ 明朝", 96);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  for (char32_t c : {U'A', U'あ', U'漢'}) {
    const InkBox a = InkOf(small->Glyph(c));
    const InkBox b = InkOf(large->Glyph(c));
    // Edges at height 96 are divided by 4 to compare them with height 24. The 1.5 pixel tolerance
    // leaves room for rounding and for outlines that fall differently on the coarser grid.
    EXPECT_NEAR(b.left / 4.0, a.left, 1.5) << static_cast<uint32_t>(c);
    EXPECT_NEAR(b.top / 4.0, a.top, 1.5) << static_cast<uint32_t>(c);
    EXPECT_NEAR(b.right / 4.0, a.right, 1.5) << static_cast<uint32_t>(c);
    EXPECT_NEAR(b.bottom / 4.0, a.bottom, 1.5) << static_cast<uint32_t>(c);
  }
}

// Reference bits are taken from faces opened one at a time, at heights 24 and 96. The same glyph
// is then drawn after a face of the other height has been used and closed, in both closing orders,
// and must match its reference exactly.
TEST(FontFace, HeightsOfOneFileDrawAtTheirOwnSizeWhicheverClosesFirst) {
  std::vector<uint8_t> alone[2];
  for (int i = 0; i < 2; ++i) alone[i] = FontFace::Open(u"ＭＳ 明朝", 24 + 72 * i)->Glyph(U'漢').bits;
  std::unique_ptr<FontFace> small = FontFace::Open(u"ＭＳ 明朝", 24);
  std::unique_ptr<FontFace> large = FontFace::Open(u"ＭＳ 明朝", 96);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  large->Glyph(U'字');  // the last height drawn is the one that closes
  large.reset();
  EXPECT_EQ(small->Glyph(U'漢').bits, alone[0]);
  large = FontFace::Open(u"ＭＳ 明朝", 96);
  small.reset();
  EXPECT_EQ(large->Glyph(U'漢').bits, alone[1]);
}

TEST(FontFace, RepeatedGlyphsComeBackTheSame) {
  const std::unique_ptr<FontFace> face = FontFace::Open(u"ＭＳ ゴシック", 20);
  ASSERT_NE(face, nullptr);
  // The bits are copied, because the calls below may drop the cached glyph.
  const std::vector<uint8_t> first = face->Glyph(U'字').bits;
  for (uint32_t c = 0x4E00; c < 0x4E00 + 3000; ++c) face->Glyph(c);  // more than the cache keeps
  EXPECT_EQ(face->Glyph(U'字').bits, first);
}

}  // namespace
}  // namespace platform
