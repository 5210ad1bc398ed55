// An album entry's pictures: the comma list, the layers composed, a missing layer said in a box,
// and the click that goes on or back.
#include "script/scr_gui/extras/cg_picture.h"

#include "script/scr_gui/screen_play_fixture.h"

namespace screen_play_test {
namespace {

TEST(SplitCommaListTest, CutsAtEveryCommaKeepingEmptyPieces) {
  std::vector<std::u16string> many;
  std::u16string text;
  for (int32_t i = 0; i < 25; ++i) {
    many.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    text += (i ? u"," : u"") + many.back();
  }
  const struct {
    std::u16string text;
    std::vector<std::u16string> pieces;
  } cases[] = {{u"A,B", {u"A", u"B"}},     {u"A,,B", {u"A", u"", u"B"}}, {u"A,", {u"A", u""}},
               {u"", {u""}},               {u"ABC0000", {u"ABC0000"}},   {text, many}};
  for (const auto& c : cases) EXPECT_EQ(SplitCommaList(c.text), c.pieces) << platform::Utf16ToCp932(c.text);
}

class CgPictureTest : public ScreenPlayTest {
 protected:
  void SetUp() override {
    ScreenPlayTest::SetUp();
    // A red base, layers that cover their corner in green or blue and leave the rest to the base.
    WritePicture("EVA0000", testing_support::SolidPng(800, 600, 0xFF0000));
    WritePicture("EVA0100", testing_support::SolidPng(10, 10, 0x00FF00));
    WritePicture("EVB000000", testing_support::SolidPng(800, 600, 0x0000FF));
    WritePicture("EVC0000", testing_support::SolidPng(800, 600, 0x808080));
  }

  // The picture shown full screen: its pixels at (5, 5) and (50, 50).
  static std::pair<uint32_t, uint32_t> Shown() {
    for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
      if (sprite->m_source && sprite->m_source->GetBounds().right == 800)
        return {SurfacePixel(sprite->m_source, 5, 5) & 0xFFFFFF, SurfacePixel(sprite->m_source, 50, 50) & 0xFFFFFF};
    return {0, 0};
  }
};

TEST_F(CgPictureTest, TheLayersOfTheNameAreComposedAndAMissingOneIsSaid) {
  const struct {
    const char16_t* name;
    uint32_t corner, inside;
    const char16_t* box;  // the text of a missing layer's box, or none
  } cases[] = {
      {u"EVA0100", 0x00FF00, 0xFF0000, nullptr},  // the base, then the name itself
      {u"EVB000000", 0x0000FF, 0x0000FF, nullptr},
      {u"EVC1000", 0x808080, 0x808080, u"CG-MODE:画像ファイル EVC1000 がありません。"},
      {u"EVA01", 0, 0, nullptr},  // no layers: the surface as made
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToCp932(c.name));
    platform::ClearMessageBoxLog();
    std::pair<uint32_t, uint32_t> shown;
    const int32_t start = driver.frame();
    driver.At(start + 2, [&] { shown = Shown(); });
    ClickAt(start + 3, 400, 300);
    EXPECT_EQ(ShowCgPicture(c.name), 1);
    EXPECT_EQ(shown, std::make_pair(c.corner, c.inside));
    const std::vector<platform::MessageBoxRecord> boxes = platform::MessageBoxLog();
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes.front().text, c.box);
      EXPECT_EQ(boxes.front().caption, u"エラー");
    }
  }
}

TEST_F(CgPictureTest, ALeftClickGoesOnARightClickBackAndTheLeftWinsWhenBoth) {
  using testing_support::Button;
  ClickAt(3, 400, 300, Button::kRight);
  EXPECT_EQ(ShowCgPicture(u"EVA0000"), 0);
  const int32_t start = driver.frame();
  driver.At(start + 3, [this] {
    driver.Press(Button::kLeft, 400, 300);
    driver.Press(Button::kRight, 400, 300);
  });
  driver.At(start + 4, [this] {
    driver.Release(Button::kLeft, 400, 300);
    driver.Release(Button::kRight, 400, 300);
  });
  EXPECT_EQ(ShowCgPicture(u"EVA0000"), 1);
  driver.RunUntil([] { return false; }, 2);  // the buttons let go
}

}  // namespace
}  // namespace screen_play_test
