/*
 * Follows a picture code from its text to pixels: first the pure functions that split a code into
 * layer names and positions, then the loader that finds and decodes a file, and last the drawing
 * onto the compose surface. A missing layer only brings a message box and the drawing goes on,
 * whereas a file that is present but does not decode throws. The character positions are globals,
 * so a test has to fill them before it asks for layers. CompositeTest keeps a GameScreen alive
 * because that is what provides the compose surface.
 */
#include <gtest/gtest.h>

#include "lib/exception.h"
#include "script/scr_gui/screen/composite_picture.h"
#include "script/scr_gui/screen/game_screen_fixture.h"
#include "script/scr_gui/screen/script_image.h"

namespace testing_support {
namespace {

using Layers = std::vector<std::u16string>;

TEST(CompositeLayerNames, EachDigitNotZeroAddsALayer) {
  // A name gives a base with its digits at zero, then layers that keep a nonzero digit in its own
  // place: ABC1203 gives ABC0000, ABC1000, ABC0200 and ABC0003. Names of seven and nine characters
  // are split this way; those of eight, three or none give an empty list.
  const struct {
    std::u16string_view name;
    Layers layers;
  } cases[] = {
      {u"ABC1203", {u"ABC0000", u"ABC1000", u"ABC0200", u"ABC0003"}},
      {u"XYZ0000", {u"XYZ0000"}},
      {u"BGA102030", {u"BGA000000", u"BGA100000", u"BGA002000", u"BGA000030"}},
      {u"BGA000009", {u"BGA000000", u"BGA000009"}},
      {u"BG001234", {}},
      {u"BGA", {}},
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CompositeLayerNames(c.name), c.layers) << std::string(c.name.begin(), c.name.end());
}

TEST(CharacterLayers, FaceAtZeroThePartsAtTheLettersPosition) {
  g_chrPositions = {{u'A', 100}, {u'B', 200}, {u'*', 300}};
  g_chlPositions = {{u'B', 40}};
  // B010203 reads as three pairs of digits. 01 names the face H010000 at 0, and 02 and 03 name
  // B000200 and B000003 at the position of B, 200. A pair of zeros adds no layer. The kind picks
  // the table: B is at 200 for CHR and at 40 for CHL.
  const struct {
    std::u16string_view code;
    int32_t kind;
    std::vector<std::pair<std::u16string, int32_t>> layers;
  } cases[] = {
      {u"B010203", kCharacterKindChr, {{u"H010000", 0}, {u"B000200", 200}, {u"B000003", 200}}},
      {u"b000200", kCharacterKindChr, {{u"b000200", 200}}},  // found as B, named as written
      {u"C000005", kCharacterKindChr, {{u"C000005", 300}}},  // the "*" entry
      {u"C000005", kCharacterKindChl, {{u"C000005", 0}}},    // no entry
      {u"B000200", kCharacterKindChl, {{u"B000200", 40}}},
      {u"A000000", kCharacterKindChr, {}},
      {u"B0102", kCharacterKindChr, {}},  // too short: nothing, and nothing read past it
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::u16string, int32_t>> layers;
    for (const CharacterLayer& layer : CharacterLayers(c.code, c.kind)) layers.emplace_back(layer.name, layer.x);
    EXPECT_EQ(layers, c.layers) << std::string(c.code.begin(), c.code.end()) << " " << c.kind;
  }
  // These plain tests have no fixture to clean up, so the tables are emptied here for the tests
  // that follow.
  g_chrPositions.clear();
  g_chlPositions.clear();
}

class PictureTest : public GameScreenTest {};

TEST_F(PictureTest, SuffixesAreTriedInTheirOrder) {
  // Where a name has two files, the one to be passed over has another colour, so the colour read
  // shows which suffix won: jpg before png, tif before png, png before bmp.
  Pictures({{u"jp.jpg", SolidJpeg(8, 8, 0xFF0000)},
            {u"jp.png", SolidPng(8, 8, 0x0000FF)},
            {u"tf.tif", SolidTiff(4, 2, 0x00FF00)},
            {u"tf.png", SolidPng(4, 2, 0x0000FF)},
            {u"pn.png", SolidPng(3, 1, 0x123456)},
            {u"pn.bmp", SolidBmp(3, 1, 0xFF0000)},
            {u"bm.bmp", SolidBmp(5, 3, 0x654321)}});
  const struct {
    std::u16string_view name;
    int32_t width;
    uint32_t rgb;
  } cases[] = {{u"jp", 8, 0xFF0000}, {u"tf", 4, 0x00FF00}, {u"pn", 3, 0x123456}, {u"bm", 5, 0x654321}};
  for (const auto& c : cases) {
    // The ComPtr takes over the reference the loader returns and releases it at the end of each
    // round.
    ComPtr<DxDraw::DxSurface> picture(LoadScriptImage(g_scriptArchive, c.name, false));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), c.width);
    EXPECT_EQ(picture->GetImageBitCount(), 32);
    const uint32_t rgb = RgbOf(picture.get(), 1, 0);
    // JPEG is lossy, so the channels are compared one by one with a tolerance of 4.
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(static_cast<int>(rgb >> shift & 0xFF), static_cast<int>(c.rgb >> shift & 0xFF), 4)
          << std::string(c.name.begin(), c.name.end());
  }
  std::u16string found;
  // The match ignores case and hands back the name as it was asked for. A name without its suffix
  // is not found, and the output pointer may be null.
  EXPECT_TRUE(ArchiveFindFile(g_scriptArchive, u"JP.JPG", &found));
  EXPECT_EQ(found, u"JP.JPG");
  EXPECT_FALSE(ArchiveFindFile(g_scriptArchive, u"jp", nullptr));
  EXPECT_FALSE(ArchiveFindFile(nullptr, u"jp.jpg", nullptr));
}

TEST_F(PictureTest, AMissingOrBrokenPictureIsTheGeneralError) {
  Bytes shortBmp = SolidBmp(2, 2, 0);
  // Ten bytes end inside the 14-byte BMP file header. The 200 bytes kept of the other file reach
  // its pixels but fall far short of the 64 * 64 * 3 = 12288 they need.
  shortBmp.resize(10);
  Bytes cutBmp = SolidBmp(64, 64, 0);
  cutBmp.resize(200);
  Pictures({{u"short.bmp", shortBmp},
            {u"cut.bmp", cutBmp},
            {u"bad.jpg", Bytes(40, 0x11)},
            {u"bad.tif", Bytes(40, 0x22)},
            {u"bad2.png", Bytes(40, 0x33)}});
  // Being optional excuses only a missing file: below, short and bad are optional as well and
  // still throw.
  EXPECT_EQ(LoadScriptImage(g_scriptArchive, u"none", true), nullptr);
  const struct {
    std::u16string_view name;
    bool optional;
    std::u16string_view message;
  } cases[] = {
      {u"none", false, u"Script Error: file not found 'none'."},
      {u"short", true, u"Script Error: file not found 'short.bmp'."},
      {u"cut", false, u"Script Error: file not found 'cut.bmp'."},
      {u"bad", true, u"Script Error: JPEG decode error 'bad'."},
      {u"bad2", false, u"LoadSurfaceArchive_Dx: file not found 'bad2.png'.\n"},
  };
  // Compared after the failed loads, so a surface kept on an error path would show.
  const int32_t live = DxDraw::DxSurface::LiveCount();
  for (const auto& c : cases) {
    try {
      LoadScriptImage(g_scriptArchive, c.name, c.optional);
      ADD_FAILURE() << "no error for " << std::string(c.name.begin(), c.name.end());
    } catch (const ExceptionHandle& error) {
      EXPECT_EQ(error.Message(), c.message);
      EXPECT_EQ(error.type, 0);
    }
  }
  // With bad.jpg present the JPEG decoder failed first; an archive without it lets the TIFF file
  // be reached.
  Pictures({{u"bad.tif", Bytes(40, 0x22)}});
  EXPECT_THROW(LoadScriptImage(g_scriptArchive, u"bad", true), ExceptionHandle);
  EXPECT_EQ(DxDraw::DxSurface::LiveCount(), live) << "no surface left behind";
}

class CompositeTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    screen_ = std::make_unique<GameScreen>(group);
  }
  void TearDown() override {
    // The screen must go before the base fixture takes down the sound and the system image.
    screen_.reset();
    GameScreenTest::TearDown();
  }
  std::unique_ptr<GameScreen> screen_;
};

// Layer i is opaque from column i on, in its own colour: the row shows the drawing order.
Bytes Layer(uint32_t column, uint32_t rgb) {
  // Columns before the given one are fully transparent, so what lies beneath stays visible there.
  return PngPicture(4, 1, [=](uint32_t x, uint32_t) { return x >= column ? rgb << 8 | 0xFF : 0; });
}

TEST_F(CompositeTest, LayersAreDrawnInOrderOverWhatTheSurfaceHeld) {
  Pictures({{u"ABC0000.png", Layer(0, 0x800000)},
            {u"ABC1000.png", Layer(1, 0x008000)},
            {u"ABC0003.bmp", SolidBmp(1, 1, 0x000080)}});
  // Blue stands for older content; the layers are four pixels wide, so column 4 must keep it.
  g_composeSurface->Fill(nullptr, 0x0000FF, 255);
  DrawCompositePicture(u"ABC1203");
  // ABC0003 is drawn although ABC0200 before it is missing, and it is found as a bmp. Being one
  // pixel wide, it covers column 0 and leaves column 1 to ABC1000.
  EXPECT_EQ(RgbOf(g_composeSurface, 0, 0), 0x000080u);
  EXPECT_EQ(RgbOf(g_composeSurface, 1, 0), 0x008000u);
  EXPECT_EQ(RgbOf(g_composeSurface, 2, 0), 0x008000u) << "ABC0200 is missing";
  EXPECT_EQ(RgbOf(g_composeSurface, 4, 0), 0x0000FFu) << "the compose surface is not cleared";
  EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{u"GRP:画像ファイル ABC0200 がありません。"}));
  EXPECT_EQ(platform::MessageBoxLog()[0].caption, u"エラー");
}

TEST_F(CompositeTest, CharacterLayersAtTheirPositions) {
  g_chlPositions = {{u'*', 200}};
  Pictures({{u"H010000.png", SolidPng(2, 1, 0x800000)},
            {u"B000200.png", SolidPng(1, 1, 0x008000)},
            {u"B000003.png", Layer(1, 0x000080)}});
  DrawCharacterPicture(u"B010203", kCharacterKindChl);
  EXPECT_EQ(RgbOf(g_composeSurface, 1, 0), 0x800000u);
  // B000003 also starts at 200, but its first column is transparent, so B000200 shows through
  // there and the blue begins at 201.
  EXPECT_EQ(RgbOf(g_composeSurface, 200, 0), 0x008000u);
  EXPECT_EQ(RgbOf(g_composeSurface, 201, 0), 0x000080u);
  EXPECT_TRUE(BoxTexts().empty());
  DrawCharacterPicture(u"C000500", kCharacterKindChr);
  EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{u"CHR:画像ファイル C000500 がありません。"}));
}

}  // namespace
}  // namespace testing_support
