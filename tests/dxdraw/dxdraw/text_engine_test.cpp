/*
 * Draws single characters on small 32-bit surfaces and compares pixels, pen positions, dirty
 * rectangles and reported assertions with values worked out by hand. The fixture ties a font and a
 * box to one DxTextContext, which PutChar reads for style and moves the pen in; DrawGlyph is
 * called directly where a test wants to set the position itself. Begin and End bracket the use of
 * the surface's DC and the font, and their counts must return to zero. Failed assertions go to a
 * recording handler, so a test can continue past them and check which ones fired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxdraw/dxdraw/dx_font.h"
#include "dxdraw/dxdraw/dx_text_context.h"
#include "dxdraw/dxsurface/dx_surface32.h"
#include "dxdraw/dxsurface/surface_fixture.h"
#include "lib/assertion.h"

namespace DxDraw {
namespace {

using surface_test::Pixel32;
using surface_test::SameRect;
using surface_test::SetPixel32;
using surface_test::SurfaceRef;

// The top byte of a pixel counts transparency, 0xFF for clear and 0 for opaque. Text colours hold
// red in the low byte while pixels hold blue there, so the colour 0x0000FF lands as the pixel
// 0x00FF0000.
constexpr uint32_t kClear = 0xFF000000;  // transparent black

std::vector<std::string> g_assertions;
// The handler is a plain function and cannot carry state, hence the global list. It returns to the
// caller, so the code that asserted must itself stop before it uses the bad value.
void RecordAssertion(const char* expression, const char*, int32_t, const char*, AssertContext) {
  g_assertions.emplace_back(expression);
}

// Fonts are given up through Release, not through delete.
struct FontReleaser {
  void operator()(DxFont* f) const { f->Release(); }
};
using FontRef = std::unique_ptr<DxFont, FontReleaser>;

FontRef MakeFont(int32_t height) {
  FontRef font(new DxFont);
  EXPECT_TRUE(font->Create(u"ＭＳ 明朝", height));
  return font;
}

// The new surface reads as kClear throughout. The dirty rectangle is reset last, so that GetDirty
// reports what the test draws and not the fill.
SurfaceRef MakeSurface(int32_t w, int32_t h) {
  SurfaceRef s(CreateSurface(32));
  EXPECT_EQ(s->Create(w, h), 1);
  s->Fill(nullptr, 0, 0);
  s->ClearDirty();
  return s;
}

// The cast is unchecked; it holds because the surfaces passed in come from CreateSurface(32).
DxSurface32& As32(const SurfaceRef& s) { return static_cast<DxSurface32&>(*s); }

class TextEngine : public testing::Test {
 protected:
  void SetUp() override {
    g_assertions.clear();
    SetAssertionHandler(RecordAssertion);
    font_ = MakeFont(16);
    surface_ = MakeSurface(100, 48);
    context_.box = RECT{0, 0, 100, 48};
    // The context gets a bare pointer, so the font it points to must live as long as the context
    // draws with it.
    context_.pFont = font_.get();
  }
  void TearDown() override { SetAssertionHandler(nullptr); }

  // Every pixel of the surface, top row first.
  static std::vector<uint32_t> Pixels(const SurfaceRef& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->GetHeight(); ++y)
      for (int x = 0; x < s->GetWidth(); ++x) out.push_back(Pixel32(*s, x, y));
    return out;
  }

  FontRef font_;
  SurfaceRef surface_;
  DxTextContext context_;
};

// At height 16 the fixed rule gives half-width characters 8 pixels and full-width ones 16. The
// code point 0xFF71 is a half-width katakana and counts as 8 although it lies far outside ASCII.
TEST_F(TextEngine, FixedRuleAndMeasuredWidths) {
  // GetCharExtent gets a null DC below, which it accepts only between Begin and End.
  context_.Begin(surface_.get());
  const struct {
    uint32_t flags;
    uint32_t codePoint;
    int32_t width;
  } cases[] = {
      {0, U'A', 8},   {0, U'あ', 16},  {0, 0xFF71, 8},  {0, U'\n', 8},
      {kTextMeasure, U'A', 8}, {kTextMeasure, U'あ', 16}, {kTextMeasure, 0xFF71, 8},
  };
  for (const auto& c : cases) {
    context_.styleFlags = c.flags;
    const SIZE extent = context_.GetCharExtent(nullptr, c.codePoint);
    EXPECT_EQ(extent.cx, c.width) << c.flags << " " << c.codePoint;
    EXPECT_EQ(extent.cy, 16) << c.flags << " " << c.codePoint;
  }
  context_.End();
  // Anti-aliased measuring takes the large face and divides by four.
  context_.styleFlags = kTextMeasure | kTextAntiAlias;
  context_.Begin(surface_.get());
  EXPECT_EQ(context_.GetCharExtent(nullptr, U'あ').cx, 16);
  context_.xSpacing = 2;
  const std::u16string text = u"Aあ\U0002000B";  // the last one a surrogate pair
  // The length is 4 code units but three characters, as the surrogate pair is measured as one. The
  // spacing of 2 follows the last character too: 10 + 18 + its width + 2.
  EXPECT_EQ(context_.GetTextExtent(nullptr, text.data(), static_cast<int32_t>(text.size())),
            (8 + 2) + (16 + 2) + (context_.GetCharExtent(nullptr, 0x2000B).cx + 2));
  context_.End();
  EXPECT_TRUE(g_assertions.empty());
}

TEST_F(TextEngine, WrapAddsTheLineSpacingAndANewlineDoesNot) {
  context_.lineSpacing = 4;
  // 96 + 8 passes the box's right edge at 100, so the character wraps. The pen goes down by 16 + 4
  // = 20, while the newline after it adds just 16 and ends at 36.
  context_.penX = 96;
  EXPECT_EQ(surface_->PutChar(&context_, U'A'), 1);
  EXPECT_EQ(context_.penX, 8) << "wrapped to x 0, then advanced";
  EXPECT_EQ(context_.penY, 20);
  EXPECT_EQ(surface_->PutChar(&context_, U'\n'), 1);
  EXPECT_EQ(context_.penX, 0);
  EXPECT_EQ(context_.penY, 36);
  // The x spacing takes part in the wrap test but does not move the pen.
  context_.xSpacing = 10;
  context_.penY = 0;
  // 82 + 8 + 10 = 100 still fits, so the limit itself is allowed, and the pen moves by 8 to 90.
  // The next character would need 108 and wraps.
  context_.penX = 82;
  EXPECT_EQ(surface_->PutChar(&context_, U'A'), 1);
  EXPECT_EQ(context_.penX, 90);
  EXPECT_EQ(context_.penY, 0);
  EXPECT_EQ(surface_->PutChar(&context_, U'A'), 1);
  EXPECT_EQ(context_.penY, 20);
  EXPECT_EQ(context_.penX, 8);
}

// Indexed by the callback code, so that a test can choose the answer to one step; anything but 0
// replaces the default action of that step. The answers outlast a test and have to be reset before
// use.
int32_t g_answer[5];
std::vector<int32_t> g_codes;
int32_t Recorder(DxTextContext*, DxSurface*, int32_t code, uint32_t) {
  g_codes.push_back(code);
  return g_answer[code];
}

TEST_F(TextEngine, CallbackSeesEveryStepAndCanDropACharacter) {
  std::fill(std::begin(g_answer), std::end(g_answer), 0);
  g_codes.clear();
  context_.callback = Recorder;
  context_.penX = 96;
  surface_->PutChar(&context_, U'A');
  surface_->PutChar(&context_, U'\n');
  // The wrap is reported between the two calls for the character that caused it. A newline gets no
  // kTextAfterChar.
  EXPECT_EQ(g_codes, (std::vector<int32_t>{kTextBeforeChar, kTextWrapped, kTextAfterChar, kTextBeforeChar,
                                           kTextNewLine}));
  g_answer[kTextBeforeChar] = 1;
  const int32_t x = context_.penX, y = context_.penY;
  const std::vector<uint32_t> before = Pixels(surface_);
  // A dropped character still counts as handled: PutChar returns 1, though neither pen nor pixels
  // change.
  EXPECT_EQ(surface_->PutChar(&context_, U'B'), 1);
  EXPECT_EQ(context_.penX, x);
  EXPECT_EQ(context_.penY, y);
  EXPECT_EQ(Pixels(surface_), before);
}

TEST_F(TextEngine, AFullBoxScrollsUpOneLineAndClearsTheLast) {
  // Rows carry their number so that the scroll can be seen.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 100; ++x) SetPixel32(*surface_, x, y, static_cast<uint32_t>(y));
  context_.box = RECT{0, 0, 100, 32};  // two lines of 16
  context_.penY = 32;
  surface_->ClearDirty();
  std::fill(std::begin(g_answer), std::end(g_answer), 0);
  context_.callback = Recorder;
  // A line at 32 would end at 48, below the box's bottom at 32, so the rows move up by 16: row 16
  // lands in row 0 and row 31 in row 15. The space has no pixels of its own that could hide the
  // result.
  EXPECT_EQ(surface_->PutChar(&context_, U' '), 1);
  EXPECT_EQ(context_.penY, 16);
  EXPECT_EQ(Pixel32(*surface_, 50, 0), 16u);
  EXPECT_EQ(Pixel32(*surface_, 50, 15), 31u);
  EXPECT_EQ(Pixel32(*surface_, 50, 16), kClear);
  EXPECT_EQ(Pixel32(*surface_, 50, 31), kClear);
  EXPECT_EQ(Pixel32(*surface_, 50, 32), 32u) << "below the box nothing moves";
  EXPECT_TRUE(SameRect(surface_->GetDirty(), RECT{0, 0, 100, 32}));

  // A callback that keeps the box still: the last line is still cleared and the pen goes back.
  g_answer[kTextBoxFull] = 1;
  // A marker in the first line. A scroll would replace row 3 by the cleared row 19, so finding the
  // 3 again proves that the box stayed still.
  for (int x = 0; x < 100; ++x) SetPixel32(*surface_, x, 3, 3);
  context_.penY = 32;
  surface_->PutChar(&context_, U' ');
  EXPECT_EQ(context_.penY, 16);
  EXPECT_EQ(Pixel32(*surface_, 50, 3), 3u);
  EXPECT_EQ(Pixel32(*surface_, 50, 20), kClear);
}

// The glyph's pixels as one plain pass leaves them, at (0, 0) of a fresh surface.
std::vector<std::pair<int, int>> GlyphPixels(DxTextContext context, uint32_t codePoint) {
  // The context came in by value, so the changes to style, box and pen do not reach the caller's.
  // Black text is found as well, since an opaque black pixel is 0 and not kClear.
  SurfaceRef s = MakeSurface(40, 40);
  context.styleFlags = 0;
  context.box = RECT{0, 0, 40, 40};
  context.penX = context.penY = 0;
  s->PutChar(&context, codePoint);
  std::vector<std::pair<int, int>> set;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (Pixel32(*s, x, y) != kClear) set.emplace_back(x, y);
  return set;
}

TEST_F(TextEngine, BoldShadowAndOutlineDrawTheirPassesInOrder) {
  const std::vector<std::pair<int, int>> glyph = GlyphPixels(context_, U'あ');
  ASSERT_FALSE(glyph.empty());
  // The glyph must stay inside its 16-pixel cell, or the dirty rectangle expected below would be
  // too small.
  for (auto [x, y] : glyph) EXPECT_LT(x, 16);

  context_.styleFlags = kTextBold | kTextShadow | kTextOutline;
  context_.textColour = 0x0000FF;     // red
  context_.outlineColour = 0x00FF00;  // green
  context_.shadowColour = 0xFF0000;   // blue
  context_.box = RECT{10, 10, 100, 48};
  ASSERT_EQ(surface_->PutChar(&context_, U'あ'), 1);

  // The same passes stamped by hand: 12 for the shadow, 11 for the outline, 2 for the body.
  std::vector<uint32_t> expected(100 * 48, kClear);
  // Later stamps overwrite earlier ones, so the order of the calls below is part of what is
  // tested: shadow, then outline, then body.
  const auto stamp = [&](int dx, int dy, uint32_t pixel) {
    for (auto [x, y] : glyph) expected[static_cast<size_t>(10 + dy + y) * 100 + 10 + dx + x] = pixel;
  };
  int passes = 0;
  const auto ring = [&](int cx, int cy, uint32_t pixel) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) stamp(cx + dx, cy + dy, pixel), ++passes;
    // The bold body also covers the column at +1, so its right-hand outline has to reach +2. With
    // the eight neighbours this makes 11 passes.
    for (int dy = -1; dy <= 1; ++dy) stamp(cx + 2, cy + dy, pixel), ++passes;
  };
  stamp(1, 1, 0x0000FF), ++passes;
  ring(1, 1, 0x0000FF);
  ring(0, 0, 0x00FF00);
  stamp(0, 0, 0xFF0000), ++passes;
  stamp(1, 0, 0xFF0000), ++passes;
  EXPECT_EQ(passes, 25);
  EXPECT_EQ(Pixels(surface_), expected);
  // The pen counts from the box's left edge, so it is 16 and not 26, and the extra passes do not
  // widen the advance. The dirty rectangle does grow: the shadow's ring reaches 1 + 2 to the right
  // and 1 + 1 down, which gives the edges 10 + 16 + 3 = 29 and 10 + 16 + 2 = 28.
  EXPECT_EQ(context_.penX, 16);
  // One pixel more on each side for the outline, plus the bold column and the shadow's pixel.
  EXPECT_TRUE(SameRect(surface_->GetDirty(), RECT{9, 9, 9 + 16 + 1 + 1 + 2, 9 + 16 + 1 + 2}));
}

TEST_F(TextEngine, HollowTextLeavesTheBodyOut) {
  context_.styleFlags = kTextHollow;
  context_.textColour = 0x0000FF;
  context_.outlineColour = 0x00FF00;
  surface_->PutChar(&context_, U'あ');
  int ringed = 0;
  for (uint32_t p : Pixels(surface_)) {
    // A body pass would leave the red 0x00FF0000. The green of the outline reads the same in both
    // byte orders.
    EXPECT_TRUE(p == kClear || p == 0x0000FF00) << std::hex << p;
    if (p != kClear) ++ringed;
  }
  EXPECT_GT(ringed, 20) << "the outline is still drawn";
}

TEST_F(TextEngine, PlainTextIsOpaqueWhereTheGlyphIsSet) {
  context_.textColour = 0x123456;  // red 0x56, green 0x34, blue 0x12
  surface_->PutChar(&context_, U'字');
  int set = 0;
  for (uint32_t p : Pixels(surface_)) {
    if (p == kClear) continue;
    // Three different channel values, so that a swap of red and blue would show.
    EXPECT_EQ(p, 0x00563412u);
    ++set;
  }
  EXPECT_GT(set, 20);
  // The whole character cell is marked, not just the pixels that the glyph sets.
  EXPECT_TRUE(SameRect(surface_->GetDirty(), RECT{0, 0, 16, 16}));
}

TEST_F(TextEngine, AntiAliasedTextOverTransparencyTakesTheColourWithItsCoverageAsOpacity) {
  context_.styleFlags = kTextAntiAlias;
  context_.textColour = 0x00FF80;  // red 0x80, green 0xFF
  surface_->PutChar(&context_, U'■');  // solid: fully covered blocks
  surface_->PutChar(&context_, U'あ');  // curves: partly covered ones
  int full = 0, partial = 0;
  for (uint32_t p : Pixels(surface_)) {
    if (p == kClear) continue;
    EXPECT_EQ(p & 0xFFFFFF, 0x80FF00u);
    // A full block of 16 samples at 15 gives a coverage of 240, which leaves a transparency of 255
    // - 240 = 15. Partly covered pixels lie above that, and the colour itself is not darkened at
    // the edges.
    const uint32_t t = p >> 24;
    EXPECT_GE(t, 15u) << "coverage tops out at 240";
    (t == 15 ? full : partial)++;
  }
  EXPECT_GT(full, 0);
  EXPECT_GT(partial, 0);
  // The work image never holds more than the one grey.
  const DxImage* work = font_->GetWorkImage();
  ASSERT_NE(work, nullptr);
  // Four samples per pixel in both directions, with room for 8 pixels beyond the 16 of a
  // full-width character.
  EXPECT_EQ(work->GetWidth(), 4 * (16 + 8));
  EXPECT_EQ(work->GetHeight(), 4 * 16);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) {
      const uint8_t v = *work->PixelPtr(x, y);
      EXPECT_TRUE(v == 0 || v == 15) << x << "," << y;
    }
}

TEST(BlendGlyph4x4, ReducesBlocksAndBlendsByCoverage) {
  // Three cells: 8 of 16 set, all 16 set, none set.
  uint8_t work[4][12] = {};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if ((r * 4 + c) % 2 == 0) work[r][c] = 15;
      work[r][4 + c] = 15;
    }
  uint8_t dest[12] = {100, 150, 200, 0, 10, 20, 30, 128, 1, 2, 3, 4};
  // One row of three cells. Both strides are 12 bytes: three pixels of four bytes in the target,
  // twelve samples of one byte in the work image.
  BlendGlyph4x4(0x0000FF, 1, dest, 12, &work[0][0], 12, 3);
  // a = 120 over an opaque pixel: mixed by coverage, still opaque.
  EXPECT_EQ(dest[0], 52);
  // Divisions round down: 150 x 135 / 255 = 79.4 gives 79, and red gives 200 x 135 / 255 + 120 =
  // 225.8, so 225.
  EXPECT_EQ(dest[1], 79);
  EXPECT_EQ(dest[2], 225);
  EXPECT_EQ(dest[3], 0);
  // a = 240 over a half-transparent pixel: the full colour, opacity (127 x 15 + 255 x 240) / 255.
  EXPECT_EQ(dest[4], 0);
  EXPECT_EQ(dest[5], 0);
  EXPECT_EQ(dest[6], 255);
  // The sum is 63105 / 255 = 247.4, cut to 247, and is stored as transparency, 8.
  EXPECT_EQ(dest[7], 255 - 247);
  // a = 0 leaves the pixel alone.
  EXPECT_EQ(dest[8], 1);
  EXPECT_EQ(dest[11], 4);
}

// The uncut glyph at (8, 10) is the reference for one at (-3, -5), hence the shift by 11 and 15.
// Of the 16 x 16 cell 13 columns and 11 rows remain. At x -30 the cell ends at -14, so nothing may
// be marked.
TEST_F(TextEngine, ACellOffTheTopLeftIsDrawnAtItsTruePosition) {
  for (uint32_t flags : {0u, static_cast<uint32_t>(kTextAntiAlias)}) {
    context_.styleFlags = flags;
    SurfaceRef whole = MakeSurface(40, 40);
    As32(whole).DrawGlyph(&context_, 8, 10, U'あ', 0xFFFFFF, SIZE{16, 16});
    SurfaceRef cut = MakeSurface(40, 40);
    As32(cut).DrawGlyph(&context_, -3, -5, U'あ', 0xFFFFFF, SIZE{16, 16});
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 13; ++x) EXPECT_EQ(Pixel32(*cut, x, y), Pixel32(*whole, x + 11, y + 15)) << flags << " " << x << "," << y;
    EXPECT_TRUE(SameRect(cut->GetDirty(), RECT{0, 0, 13, 11})) << flags;
    SurfaceRef away = MakeSurface(40, 40);
    As32(away).DrawGlyph(&context_, -30, 5, U'あ', 0xFFFFFF, SIZE{16, 16});
    EXPECT_TRUE(SameRect(away->GetDirty(), RECT{0, 0, 0, 0})) << flags;
  }
}

TEST_F(TextEngine, AWideCellReadsNoFurtherThanTheWorkImage) {
  context_.styleFlags = kTextAntiAlias;
  SurfaceRef wide = MakeSurface(300, 40);
  As32(wide).DrawGlyph(&context_, 2, 3, U'あ', 0xFFFFFF, SIZE{250, 16});
  // The surface has room for all 250 pixels, so the limit here is the work image: 96 samples / 4 =
  // 24 columns.
  EXPECT_TRUE(SameRect(wide->GetDirty(), RECT{2, 3, 2 + 24, 3 + 16}));
}

TEST_F(TextEngine, AMissingOrEmptyFontIsCaughtBeforeUse) {
  context_.pFont = nullptr;
  EXPECT_EQ(surface_->PutChar(&context_, U'A'), 0);
  EXPECT_EQ(g_assertions, (std::vector<std::string>{"pData->pFont"}));
  As32(surface_).DrawGlyph(&context_, 0, 0, U'A', 0, SIZE{8, 16});
  EXPECT_EQ(g_assertions.size(), 2u);

  FontRef empty(new DxFont);  // never created: no faces, no work image
  context_.pFont = empty.get();
  const std::vector<uint32_t> before = Pixels(surface_);
  for (uint32_t flags : {0u, static_cast<uint32_t>(kTextAntiAlias | kTextMeasure)}) {
    context_.styleFlags = flags;
    // Unlike a null font, one without faces is no error: PutChar returns 1 and draws nothing.
    EXPECT_EQ(surface_->PutChar(&context_, U'A'), 1);
  }
  EXPECT_EQ(Pixels(surface_), before);
  EXPECT_EQ(empty->GetBeginCount(), 0);
}

TEST_F(TextEngine, AFontRemadeWhileBegunDrawsOnlyWithWhatItHas) {
  for (uint32_t flags : {0u, static_cast<uint32_t>(kTextAntiAlias)}) {
    FontRef font = MakeFont(16);
    context_.pFont = font.get();
    context_.styleFlags = flags;
    SurfaceRef s = MakeSurface(40, 40);
    context_.Begin(s.get());
    // The failed Create takes away the faces in the middle of a Begin, so the next DrawGlyph must
    // find nothing to draw with. After a good Create the same Begin draws again, and End still
    // brings both counts back to 0.
    EXPECT_FALSE(font->Create(u"ＭＳ 明朝", 0)) << flags;
    As32(s).DrawGlyph(&context_, 0, 0, U'あ', 0xFFFFFF, SIZE{16, 16});
    EXPECT_TRUE(SameRect(s->GetDirty(), RECT{0, 0, 0, 0})) << flags;
    ASSERT_TRUE(font->Create(u"ＭＳ 明朝", 16));
    As32(s).DrawGlyph(&context_, 0, 0, U'あ', 0xFFFFFF, SIZE{16, 16});
    EXPECT_TRUE(SameRect(s->GetDirty(), RECT{0, 0, 16, 16})) << flags;
    context_.End();
    EXPECT_EQ(font->GetBeginCount(), 0) << flags;
    EXPECT_EQ(s->GetDCUseCount(), 0) << flags;
  }
  // The fonts of the loop are gone by now, so the context goes back to the fixture's font.
  context_.pFont = font_.get();
}

TEST_F(TextEngine, FontsKeepTheirDefaultsAndAShortFaceName) {
  FontRef font(new DxFont);
  EXPECT_EQ(font->GetHeight(), 16);
  EXPECT_EQ(std::u16string_view(font->GetLogFont().lfFaceName), u"ＭＳ 明朝");
  EXPECT_EQ(font->GetLogFont().lfPitchAndFamily, 1);
  const std::u16string longName(40, u'x');
  font->Create(longName, 20);
  // The face name field holds 32 units including the terminating zero, so 31 of the 40 characters
  // remain.
  EXPECT_EQ(std::u16string_view(font->GetLogFont().lfFaceName), longName.substr(0, 31));
  EXPECT_EQ(font->GetLogFont().lfPitchAndFamily, 0);
  // A failed Create leaves the font not ready instead of keeping the earlier face; a later good
  // one makes it usable again.
  EXPECT_FALSE(font->Create(u"ＭＳ 明朝", 0));
  EXPECT_FALSE(font->IsReady());
  EXPECT_TRUE(font->Create(u"ＭＳ ゴシック", 24));
  EXPECT_TRUE(font->IsReady());
}

TEST_F(TextEngine, BeginAndEndNestAndUnbalancedCallsAreReported) {
  context_.Begin(surface_.get());
  context_.Begin(surface_.get());
  // The inner Begin takes neither font nor DC again, so both counts stay at 1 until the outer End.
  EXPECT_EQ(font_->GetBeginCount(), 1);
  EXPECT_EQ(surface_->GetDCUseCount(), 1);
  context_.End();
  EXPECT_EQ(surface_->GetDCUseCount(), 1);
  context_.End();
  EXPECT_EQ(surface_->GetDCUseCount(), 0);
  EXPECT_EQ(font_->GetBeginCount(), 0);
  EXPECT_TRUE(g_assertions.empty());
  context_.End();
  TextDrawState state;
  font_->EndText(&state);
  context_.GetCharExtent(nullptr, U'A');
  // In call order: the context's surplus End, the font's surplus EndText, and measuring with no DC
  // outside Begin.
  EXPECT_EQ(g_assertions,
            (std::vector<std::string>{"m_BeginCount", "m_nBeginCount", "hdc!=NULL || m_BeginCount!=0"}));
}

TEST_F(TextEngine, ASurfaceWithoutPixelsGivesNoDc) {
  SurfaceRef empty(CreateSurface(32));
  EXPECT_EQ(empty->PutChar(&context_, U'A'), 0);
  // A refused DC must not leave the font begun, as no End would follow to release it.
  EXPECT_EQ(font_->GetBeginCount(), 0);
}

}  // namespace
}  // namespace DxDraw
